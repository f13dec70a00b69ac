// Helpers of the audio tests: WAV files written in code, a headless mixer with its driver,
// and log capture.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/audio/audio_driver_headless.hpp"
#include "engine/audio/audio_server.hpp"
#include "engine/audio/audio_stream_wav.hpp"
#include "engine/core/log.hpp"

namespace eg::test {

// How the samples of a written WAV are encoded.
struct WavFormat {
    uint16_t tag = 1;  // 1 PCM, 3 float, 0xFFFE extensible
    int bits = 16;
    int channels = 1;
    int rate = 48000;
    uint16_t sub_tag = 1;  // for extensible: the real format
};

inline void put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
inline void put32(std::vector<uint8_t>& b, uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}
// Byte by byte: g++ 12 at -O2 and above mistakes a four-byte range insert for an overflow.
inline void put_tag(std::vector<uint8_t>& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(tag[i]));
}

// A whole WAV file holding `samples` (interleaved, -1..1) in `format`.
inline std::vector<uint8_t> make_wav(const std::vector<double>& samples, const WavFormat& format) {
    std::vector<uint8_t> data;
    bool is_float = format.tag == 3 || (format.tag == 0xFFFE && format.sub_tag == 3);
    for (double s : samples) {
        if (is_float && format.bits == 32) {
            float f = static_cast<float>(s);
            uint32_t u;
            std::memcpy(&u, &f, 4);
            put32(data, u);
        } else if (is_float) {
            uint64_t u;
            std::memcpy(&u, &s, 8);
            put32(data, static_cast<uint32_t>(u));
            put32(data, static_cast<uint32_t>(u >> 32));
        } else if (format.bits == 8) {
            data.push_back(static_cast<uint8_t>(static_cast<int>(s * 127.0) + 128));
        } else {
            double scale = format.bits == 16 ? 32767.0 : format.bits == 24 ? 8388607.0 : 2147483647.0;
            auto v = static_cast<int64_t>(s * scale);
            for (int byte = 0; byte < format.bits / 8; ++byte) data.push_back(static_cast<uint8_t>(v >> (8 * byte)));
        }
    }
    bool extensible = format.tag == 0xFFFE;
    std::vector<uint8_t> fmt;
    put16(fmt, format.tag);
    put16(fmt, static_cast<uint32_t>(format.channels));
    put32(fmt, static_cast<uint32_t>(format.rate));
    uint32_t block = static_cast<uint32_t>(format.channels * format.bits / 8);
    put32(fmt, static_cast<uint32_t>(format.rate) * block);
    put16(fmt, block);
    put16(fmt, static_cast<uint32_t>(format.bits));
    if (extensible) {
        put16(fmt, 22);
        put16(fmt, static_cast<uint32_t>(format.bits));
        put32(fmt, format.channels == 2 ? 3 : 4);
        put16(fmt, format.sub_tag);
        static const uint8_t guid_tail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
        fmt.insert(fmt.end(), guid_tail, guid_tail + 14);
    }
    std::vector<uint8_t> out;
    put_tag(out, "RIFF");
    put32(out, static_cast<uint32_t>(4 + 8 + fmt.size() + 8 + data.size()));
    put_tag(out, "WAVE");
    put_tag(out, "LIST");  // a chunk readers must skip
    put32(out, 3);
    out.insert(out.end(), {'a', 'b', 'c', 0});  // odd size, padded
    put_tag(out, "fmt ");
    put32(out, static_cast<uint32_t>(fmt.size()));
    out.insert(out.end(), fmt.begin(), fmt.end());
    put_tag(out, "data");
    put32(out, static_cast<uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

// A mono sound of `seconds` at `rate` holding `level` throughout.
inline Ref<AudioStreamWAV> constant_sound(double seconds, float level = 0.5f, int rate = 48000, const std::string& path = "const.wav") {
    auto s = AudioStreamWAV::from_samples(std::vector<float>(static_cast<size_t>(seconds * rate), level), 1, rate);
    s->set_path(path);
    return s;
}

// A headless mixer whose driver keeps everything it mixes.
struct HeadlessAudio {
    AudioDriverHeadless* driver = nullptr;  // owned by the server
    std::unique_ptr<AudioServer> server;

    explicit HeadlessAudio(int rate = 48000) {
        auto d = std::make_unique<AudioDriverHeadless>();
        driver = d.get();
        driver->set_capture(true);
        server = std::make_unique<AudioServer>(std::move(d), rate);
    }
    // Runs `frames` frames of 1/60 s.
    void run(int frames) {
        for (int i = 0; i < frames; ++i) server->update(1.0 / 60.0);
    }
    // Left channel of everything mixed so far.
    std::vector<float> left() const {
        std::vector<float> out;
        const auto& c = driver->get_captured();
        for (size_t i = 0; i < c.size(); i += 2) out.push_back(c[i]);
        return out;
    }
};

// Collects log lines while it lives.
struct LogCapture {
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
    ScopedLogSink sink{[this](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
        if (level == LogLevel::Warning) warnings.emplace_back(line);
    }};
};

}  // namespace eg::test
