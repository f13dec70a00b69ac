// Fuzzes the Ogg Vorbis reader and decoder with any bytes: the first byte steers the playback
// (seek point and loop offset), the rest is the file. What opens is decoded for a few thousand
// frames, then sought and looped, as voices do.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "audio_playback.hpp"
#include "engine/audio/audio_stream_ogg_vorbis.hpp"
#include "engine/core/log.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static eg::ScopedLogSink quiet([](eg::LogLevel, std::string_view) {}, std::getenv("EG_FUZZ_LOG") != nullptr);
    if (size == 0) return 0;
    std::vector<uint8_t> bytes(data + 1, data + size);
    eg::Ref<eg::AudioStreamOggVorbis> ogg = eg::AudioStreamOggVorbis::load_from_memory(std::move(bytes), "fuzz.ogg");
    if (!ogg) return 0;
    if (ogg->get_channels() < 1 || ogg->get_channels() > 2 || ogg->get_mix_rate() <= 0) __builtin_trap();
    eg_fuzz::play(*ogg, data[0]);
    return 0;
}
