// Mixing cost: 32 voices at once (WAV and Ogg Vorbis, some pitched, all looping) into 48 kHz
// stereo. The goal is under 5 % of one core: one second of sound mixed in under 50 ms.
// The argument is how many of the 32 are Ogg Vorbis (decoded as they play).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/audio/audio_driver_headless.hpp"
#include "engine/audio/audio_server.hpp"
#include "engine/audio/audio_stream_ogg_vorbis.hpp"
#include "engine/audio/audio_stream_wav.hpp"

namespace {

using namespace eg;

Ref<AudioStream> tone(int channels, int rate, double seconds) {
    std::vector<float> samples(static_cast<size_t>(seconds * rate) * static_cast<size_t>(channels));
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<float>((i * 7919 % 2000) / 2000.0 - 0.5) * 0.1f;
    auto s = AudioStreamWAV::from_samples(std::move(samples), channels, rate);
    s->set_loop(true);
    return s;
}

// Mixes one second per iteration with `oggs` Ogg voices among the 32.
void mix_32_voices(benchmark::State& state) {
    const int oggs = static_cast<int>(state.range(0));
    auto server = std::make_unique<AudioServer>(std::make_unique<AudioDriverHeadless>(), 48000);
    std::vector<Ref<AudioStream>> wavs = {tone(1, 44100, 0.7), tone(2, 48000, 1.3), tone(1, 22050, 0.4)};
    std::vector<Ref<AudioStream>> ogg_sounds;
    for (const char* name : {"tone_stereo_48000.ogg", "tone_mono_22050.ogg"}) {
        auto s = AudioStreamOggVorbis::load_from_file(std::string(EG_FIXTURES_DIR) + "/audio/" + name, name);
        if (!s) {
            state.SkipWithError("missing Ogg fixture");
            return;
        }
        s->set_loop(true);
        ogg_sounds.push_back(s);
    }
    const char* buses[] = {"Master", "SFX", "Boot", "Narration"};
    for (int i = 0; i < 32; ++i) {
        VoiceParams p;
        p.volume_db = -12.0;
        p.bus = buses[i % 4];
        p.pitch_scale = (i % 3 == 0) ? 1.0 : (i % 3 == 1 ? 1.5 : 0.8);  // two thirds pitched
        const Ref<AudioStream>& s = i < oggs ? ogg_sounds[static_cast<size_t>(i) % 2] : wavs[static_cast<size_t>(i) % 3];
        server->play(s, p);
    }
    for (auto _ : state) server->update(1.0);  // one second of sound: the time shown is ms per second
    if (server->get_playing_count() != 32) state.SkipWithError("a voice stopped");
}
BENCHMARK(mix_32_voices)->Arg(0)->Arg(8)->Arg(16)->Arg(32)->Unit(benchmark::kMillisecond);

}  // namespace
