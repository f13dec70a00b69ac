/*
 * Runs the mixer against the steady clock and discards the sound. start sets the time base, and
 * each advance turns the time since then into owed frames, mixed in slices that fit scratch_.
 */
#include "audio/audio_driver_silent.hpp"

#include <algorithm>

#include "engine/audio/audio_mixer.hpp"

namespace eg {

namespace {
constexpr double MAX_CATCH_UP_SECONDS = 0.25;
constexpr int SLICE_FRAMES = 1024;
}  // namespace

bool AudioDriverSilent::open(int requested_rate) {
    mix_rate_ = requested_rate > 0 ? requested_rate : 48000;
    scratch_.assign(SLICE_FRAMES * 2, 0.0f);
    return true;
}

void AudioDriverSilent::start(AudioMixer& mixer) {
    mixer_ = &mixer;
    last_ = std::chrono::steady_clock::now();
}

void AudioDriverSilent::advance(double /*delta_seconds*/) {
    if (!mixer_) return;
    auto now = std::chrono::steady_clock::now();
    double elapsed = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    owed_frames_ += std::min(elapsed, MAX_CATCH_UP_SECONDS) * mix_rate_;
    auto frames = static_cast<int>(owed_frames_);
    // The fraction is carried over: 1 ms at 44100 Hz owes 44.1 frames, so 44 are mixed and 0.1
    // stays.
    owed_frames_ -= frames;
    while (frames > 0) {
        int n = std::min(frames, SLICE_FRAMES);
        mixer_->mix(scratch_.data(), n);
        frames -= n;
    }
}

}  // namespace eg
