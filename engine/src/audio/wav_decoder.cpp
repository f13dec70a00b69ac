/*
 * Walks the RIFF chunks up to the data chunk, taking the encoding from "fmt " and skipping chunks
 * it does not know, then checks the format and turns the frames into floats. The fmt chunk has to
 * come before the data chunk, because the walk ends there. read_sample does no checks of its own:
 * it relies on decode_wav to let through only the pairs of format and bit width that it handles.
 */
#include "audio/wav_decoder.hpp"

#include <algorithm>
#include <cstring>

namespace eg {
namespace {

constexpr uint16_t FORMAT_PCM = 1;
constexpr uint16_t FORMAT_FLOAT = 3;
constexpr uint16_t FORMAT_EXTENSIBLE = 0xFFFE;
constexpr uint32_t STREAMED_SIZE = 0xFFFFFFFF;  // written by tools that stream: "up to the end"

uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t le32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

// One sample of the given encoding at `p`, scaled to -1..1.
float read_sample(const uint8_t* p, uint16_t format, int bits) {
    if (format == FORMAT_FLOAT) {
        if (bits == 32) {
            float f;
            // The value is put together byte by byte and its bits copied, so `p` needs no
            // alignment.
            uint32_t u = le32(p);
            std::memcpy(&f, &u, sizeof f);
            return f;
        }
        uint64_t u = static_cast<uint64_t>(le32(p)) | (static_cast<uint64_t>(le32(p + 4)) << 32);
        double d;
        std::memcpy(&d, &u, sizeof d);
        return static_cast<float>(d);
    }
    switch (bits) {
        case 8: return (static_cast<float>(p[0]) - 128.0f) / 128.0f;  // 8-bit WAV is unsigned
        // Dividing by 32768 takes -32768 to exactly -1 and 32767 to just under 1. The wider
        // formats scale the same way.
        case 16: return static_cast<float>(static_cast<int16_t>(le16(p))) / 32768.0f;
        case 24: {
            // The three bytes go to the top of the word, so that the shift back by 8 brings the
            // sign down: FF FF FF becomes 0xFFFFFF00, then -1.
            int32_t v = static_cast<int32_t>(static_cast<uint32_t>(p[0]) << 8 | static_cast<uint32_t>(p[1]) << 16 |
                                             static_cast<uint32_t>(p[2]) << 24) >> 8;
            return static_cast<float>(v) / 8388608.0f;
        }
        default: return static_cast<float>(static_cast<double>(static_cast<int32_t>(le32(p))) / 2147483648.0);
    }
}

Failure bad(std::string reason) { return {Error::ERR_FILE_CORRUPT, std::move(reason)}; }

}  // namespace

Result<WavData> decode_wav(std::span<const uint8_t> bytes) {
    // The size field at offset 4 is not looked at; the chunk walk goes by the real number of
    // bytes.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        return bad("not a RIFF WAVE file");
    }
    bool have_fmt = false;
    uint16_t format = 0;
    int channels = 0;
    uint32_t rate = 0;
    int bits = 0;
    const uint8_t* data = nullptr;
    size_t data_size = 0;
    bool cut_short = false;

    size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        const uint8_t* chunk = bytes.data() + pos;
        size_t size = le32(chunk + 4);
        size_t body = pos + 8;
        size_t available = std::min(size, bytes.size() - body);  // a cut-off file keeps what it has
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (available < 16) {
                return bad("fmt chunk too short");
            }
            const uint8_t* f = bytes.data() + body;
            // The byte rate and frame size at offsets 8 to 13 are skipped: the frame size is
            // worked out below from channels and bits.
            format = le16(f);
            channels = le16(f + 2);
            rate = le32(f + 4);
            bits = le16(f + 14);
            if (format == FORMAT_EXTENSIBLE) {
                if (available < 26) {
                    return bad("extensible fmt chunk too short");
                }
                format = le16(f + 24);  // first two bytes of the sub-format GUID
            }
            have_fmt = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = bytes.data() + body;
            data_size = available;
            // If the chunk claims 1000 bytes and 600 are there, data_size is 600 and the sound is
            // marked as cut short.
            cut_short = available < size && size != STREAMED_SIZE;
            break;
        }
        // A chunk of 5 bytes takes up 8 + 5 + 1 = 14. A size that leads past the end of the file
        // just ends the loop.
        pos = body + size + (size & 1);  // chunks are padded to even sizes
        if (pos < body) break;           // size overflow
    }
    if (!have_fmt) {
        return bad("no fmt chunk");
    }
    // An empty data chunk still sets the pointer, so it gives a sound of zero frames and no
    // failure.
    if (!data) {
        return bad("no data chunk");
    }
    bool pcm_ok = format == FORMAT_PCM && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    bool float_ok = format == FORMAT_FLOAT && (bits == 32 || bits == 64);
    if (!pcm_ok && !float_ok) {
        return bad("unsupported sample format " + std::to_string(format) + " with " + std::to_string(bits) + " bits");
    }
    // Has to come before the division below, which needs a frame size above 0. The upper bound
    // also makes the rate fit an int.
    if (channels < 1 || rate == 0 || rate > 384000) {
        return bad("bad channel count or sample rate");
    }
    size_t sample_bytes = static_cast<size_t>(bits / 8);
    size_t frame_bytes = sample_bytes * static_cast<size_t>(channels);
    // A partial last frame is dropped: 10 bytes of 16-bit stereo, at 4 bytes a frame, give 2
    // frames.
    size_t frames = data_size / frame_bytes;
    int kept = std::min(channels, 2);

    WavData out;
    out.channels = kept;
    out.mix_rate = static_cast<int>(rate);
    out.cut_short = cut_short;
    out.samples.resize(frames * static_cast<size_t>(kept));
    for (size_t i = 0; i < frames; ++i) {
        // Steps by the whole frame of the file, so that channels after the second are passed over:
        // 16-bit with 6 channels moves 12 bytes and reads 4.
        const uint8_t* frame = data + i * frame_bytes;
        for (int c = 0; c < kept; ++c)
            out.samples[i * static_cast<size_t>(kept) + static_cast<size_t>(c)] =
                read_sample(frame + static_cast<size_t>(c) * sample_bytes, format, bits);
    }
    return out;
}

}  // namespace eg
