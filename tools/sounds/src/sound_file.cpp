/*
 * Encodes a buffer through libsndfile into a temporary file beside the target, then renames it
 * into place. An Ogg file gets one more step before the rename: its pages are walked in memory,
 * each is given a serial number derived from the target's name, and its checksum is recomputed.
 * Every failure after the file is opened removes the temporary file and leaves the target as it
 * was.
 */
#include "sound_file.hpp"

#include <sndfile.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace eg::sound {

namespace {

// CRC of an Ogg page: polynomial 0x04C11DB7, no reflection, starting at 0.
std::uint32_t ogg_crc(const unsigned char* data, std::size_t size) {
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < size; ++i) {
        // Each byte enters at the top of the register and is shifted out highest bit first,
        // matching the unreflected polynomial.
        crc ^= static_cast<std::uint32_t>(data[i]) << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    return crc;
}

// libsndfile gives every Ogg stream a random serial number; a fixed one, taken from the
// file's name, makes the same sound give the same bytes on every build. False when the
// file is not a well-formed run of Ogg pages.
bool fix_ogg_serial(const std::string& path, const std::string& name) {
    std::uint32_t serial = 2166136261u;  // FNV-1a of the name
    for (unsigned char c : name) serial = (serial ^ c) * 16777619u;
    std::vector<unsigned char> bytes;
    {
        // The inner scope closes the input before the same path is opened again for writing.
        std::ifstream in(path, std::ios::binary);
        if (!in) return false;
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        // A page header has 27 fixed bytes starting with "OggS"; the length is tested first so
        // that no read passes the end.
        if (bytes.size() - pos < 27 || bytes[pos] != 'O' || bytes[pos + 1] != 'g' ||
            bytes[pos + 2] != 'g' || bytes[pos + 3] != 'S')
            return false;
        // Byte 26 counts the segments, and a table of that many length bytes follows the header.
        // The body is the sum of the table: two segments of 255 and 10 give a page of 27 + 2 + 265
        // = 294 bytes.
        std::size_t segments = bytes[pos + 26];
        if (bytes.size() - pos < 27 + segments) return false;
        std::size_t size = 27 + segments;
        for (std::size_t k = 0; k < segments; ++k) size += bytes[pos + 27 + k];
        if (bytes.size() - pos < size) return false;
        for (int k = 0; k < 4; ++k) {
            // The serial is stored low byte first in bytes 14 to 17. The checksum field, bytes 22
            // to 25, must be zero while the checksum is computed, as the format defines it over a
            // page with that field cleared.
            bytes[pos + 14 + static_cast<std::size_t>(k)] =
                static_cast<unsigned char>(serial >> (8 * k));
            bytes[pos + 22 + static_cast<std::size_t>(k)] = 0;
        }
        std::uint32_t crc = ogg_crc(&bytes[pos], size);
        for (int k = 0; k < 4; ++k)
            bytes[pos + 22 + static_cast<std::size_t>(k)] = static_cast<unsigned char>(crc >> (8 * k));
        pos += size;
    }
    // Nothing is written until every page has been accepted, so a malformed file is returned
    // unchanged.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out.flush());
}

}  // namespace

bool write_sound(const Buffer& buffer, const std::string& path, FileKind kind, double quality, int rate) {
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
    info.samplerate = rate;
    info.channels = buffer.channels();
    info.format = kind == FileKind::WAV_PCM16 ? (SF_FORMAT_WAV | SF_FORMAT_PCM_16)
                                              : (SF_FORMAT_OGG | SF_FORMAT_VORBIS);
    SNDFILE* file = sf_open(tmp.c_str(), SFM_WRITE, &info);
    if (!file) {
        std::fprintf(stderr, "sounds: cannot write %s: %s\n", path.c_str(), sf_strerror(nullptr));
        return false;
    }
    // The quality has to be set before the first frames are written, because the encoder is
    // configured by then.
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
    // Closing can still write out buffered data, so its result counts towards success. The serial
    // is patched only afterwards, when the file is complete.
    if (sf_close(file) != 0) ok = false;
    if (ok && kind == FileKind::OGG_VORBIS)
        ok = fix_ogg_serial(tmp, fs::path(path).filename().string());
    // The serial comes from the final file name, not the temporary one, and without its folder, so
    // the resource root does not affect the bytes.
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
