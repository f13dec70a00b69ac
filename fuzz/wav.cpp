// Fuzzes the WAV reader with any bytes: the first byte steers the playback (seek point and loop
// offset), the rest is the file. What opens is played for a few thousand frames.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "audio_playback.hpp"
#include "engine/audio/audio_stream_wav.hpp"
#include "engine/core/log.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static eg::ScopedLogSink quiet([](eg::LogLevel, std::string_view) {}, std::getenv("EG_FUZZ_LOG") != nullptr);
    if (size == 0) return 0;
    eg::Ref<eg::AudioStreamWAV> wav = eg::AudioStreamWAV::load_from_memory(std::span(data + 1, size - 1), "fuzz.wav");
    if (!wav) return 0;
    if (wav->get_channels() < 1 || wav->get_channels() > 2 || wav->get_mix_rate() <= 0) __builtin_trap();
    eg_fuzz::play(*wav, data[0]);
    return 0;
}
