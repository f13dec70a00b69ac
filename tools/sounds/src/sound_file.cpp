#include "sound_file.hpp"

#include <sndfile.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

namespace eg::sound {

bool write_sound(const Buffer& buffer, const std::string& path, FileKind kind, double quality) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    if (ec) {
        std::fprintf(stderr, "sounds: cannot make the folder of %s: %s\n", path.c_str(),
                     ec.message().c_str());
        return false;
    }
    std::string tmp = path + ".tmp";
    SF_INFO info{};
    info.samplerate = 44100;
    info.channels = buffer.channels();
    info.format = kind == FileKind::WAV_PCM16 ? (SF_FORMAT_WAV | SF_FORMAT_PCM_16)
                                              : (SF_FORMAT_OGG | SF_FORMAT_VORBIS);
    SNDFILE* file = sf_open(tmp.c_str(), SFM_WRITE, &info);
    if (!file) {
        std::fprintf(stderr, "sounds: cannot write %s: %s\n", path.c_str(), sf_strerror(nullptr));
        return false;
    }
    if (kind == FileKind::OGG_VORBIS) sf_command(file, SFC_SET_VBR_ENCODING_QUALITY, &quality,
                                                 sizeof quality);
    sf_command(file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    std::size_t frames = buffer.frames();
    int channels = buffer.channels();
    std::vector<float> interleaved(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            interleaved[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] =
                std::clamp(buffer.channel(c)[i], -1.0f, 1.0f);
    sf_count_t written = sf_writef_float(file, interleaved.data(), static_cast<sf_count_t>(frames));
    bool ok = written == static_cast<sf_count_t>(frames);
    if (sf_close(file) != 0) ok = false;
    if (!ok) {
        std::fprintf(stderr, "sounds: writing %s failed\n", path.c_str());
        fs::remove(tmp, ec);
        return false;
    }
    fs::rename(tmp, path, ec);
    if (ec) {
        std::fprintf(stderr, "sounds: cannot rename %s: %s\n", path.c_str(), ec.message().c_str());
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

}  // namespace eg::sound
