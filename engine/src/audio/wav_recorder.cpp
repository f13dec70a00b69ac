/*
 * Records stereo float blocks into a 16-bit PCM WAV file and rewrites the header after each block,
 * so that its sizes match the samples written so far. create() writes a header for zero frames;
 * write() then appends samples, counts them in frames_ and calls write_header(), which returns to
 * the end of the file for the next block. After a failed write file_ is null, and later blocks are
 * ignored.
 */
#include "engine/audio/wav_recorder.hpp"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/log.hpp"

namespace eg {

namespace {
constexpr int CHANNELS = 2;
constexpr int BYTES_PER_SAMPLE = 2;
constexpr uint32_t HEADER_BYTES = 44;

void put_u32(unsigned char* at, uint32_t v) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<unsigned char>(v >> (8 * i));
}
void put_u16(unsigned char* at, uint16_t v) {
    at[0] = static_cast<unsigned char>(v);
    at[1] = static_cast<unsigned char>(v >> 8);
}
}  // namespace

Result<std::unique_ptr<WavRecorder>> WavRecorder::create(const std::string& path, int rate) {
    if (rate <= 0) return Failure{Error::ERR_INVALID_PARAMETER, "no mix rate"};
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return Failure{Error::ERR_FILE_CANT_WRITE, std::strerror(errno)};
    // From here the recorder owns the file, so a failed header write closes it through the
    // destructor.
    std::unique_ptr<WavRecorder> recorder(new WavRecorder(file, path));
    recorder->rate_ = rate;
    if (!recorder->write_header()) return Failure{Error::ERR_FILE_CANT_WRITE, std::strerror(errno)};
    return recorder;
}

WavRecorder::~WavRecorder() {
    if (file_) std::fclose(file_);
}

bool WavRecorder::write_header() {
    // Sizes past 4 GiB cannot be said in a WAV header; they stay at the largest.
    const uint64_t data = static_cast<uint64_t>(frames_) * CHANNELS * BYTES_PER_SAMPLE;
    // The limit leaves room for the header, so that the RIFF size below cannot wrap around.
    const auto data32 = static_cast<uint32_t>(std::min<uint64_t>(data, UINT32_MAX - HEADER_BYTES));
    unsigned char h[HEADER_BYTES];
    std::memcpy(h, "RIFF", 4);
    // Counts all that follows this field: 100 frames are 400 data bytes, and 436 is stored.
    put_u32(h + 4, data32 + HEADER_BYTES - 8);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    put_u32(h + 16, 16);
    put_u16(h + 20, 1);  // PCM
    put_u16(h + 22, CHANNELS);
    put_u32(h + 24, static_cast<uint32_t>(rate_));
    put_u32(h + 28, static_cast<uint32_t>(rate_ * CHANNELS * BYTES_PER_SAMPLE));
    put_u16(h + 32, CHANNELS * BYTES_PER_SAMPLE);
    put_u16(h + 34, 8 * BYTES_PER_SAMPLE);
    std::memcpy(h + 36, "data", 4);
    put_u32(h + 40, data32);
    const long end = std::ftell(file_);
    if (std::fseek(file_, 0, SEEK_SET) != 0 || std::fwrite(h, 1, HEADER_BYTES, file_) != HEADER_BYTES) return false;
    // For a new file `end` is 0, and the position stays just after the header, where the samples
    // begin.
    if (end > static_cast<long>(HEADER_BYTES) && std::fseek(file_, end, SEEK_SET) != 0) return false;
    return std::fflush(file_) == 0;
}

void WavRecorder::write(const float* interleaved, int frames) {
    if (!file_ || frames <= 0) return;
    std::vector<unsigned char> bytes(static_cast<size_t>(frames) * CHANNELS * BYTES_PER_SAMPLE);
    for (size_t i = 0; i < static_cast<size_t>(frames) * CHANNELS; ++i) {
        const float s = std::clamp(interleaved[i], -1.0f, 1.0f);
        // Full scale is 32767 both ways, so -1 becomes -32767. The clamp before it keeps the value
        // within 16 bits.
        const auto v = static_cast<int16_t>(std::lround(s * 32767.0f));
        put_u16(bytes.data() + i * BYTES_PER_SAMPLE, static_cast<uint16_t>(v));
    }
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size();
    // Counted before write_header(), which works out the sizes from frames_.
    if (ok) frames_ += frames;
    if (!ok || !write_header()) {
        log_error("The sound recording " + path_ + " cannot be written (" + std::strerror(errno) + "); it stops here.");
        std::fclose(file_);
        file_ = nullptr;
    }
}

}  // namespace eg
