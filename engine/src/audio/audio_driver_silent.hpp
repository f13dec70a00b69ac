// The fallback when no device opens: no output, but playback advances with the real time on
// the main thread, so sounds still end, "finished" still fires and the game runs on.
#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

#include "engine/audio/audio_driver.hpp"

namespace eg {

class AudioDriverSilent : public AudioDriver {
public:
    bool open(int requested_rate) override;
    int get_mix_rate() const override { return mix_rate_; }
    void start(AudioMixer& mixer) override;
    void stop() override { mixer_ = nullptr; }
    // Mixes (into nothing) the frames of the real time elapsed since the last call; a long
    // stall counts as at most a quarter of a second.
    void advance(double delta_seconds) override;
    const char* get_name() const override { return "silent"; }

private:
    AudioMixer* mixer_ = nullptr;  // not owned
    int mix_rate_ = 48000;
    std::chrono::steady_clock::time_point last_;
    double owed_frames_ = 0.0;
    std::vector<float> scratch_;
};

}  // namespace eg
