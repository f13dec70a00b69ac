/*
 * Mixes on demand from the time passed to advance, with no device, and hands the frames to the
 * optional capture buffer and recorder.
 */
#include "engine/audio/audio_driver_headless.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_mixer.hpp"

namespace eg {

bool AudioDriverHeadless::open(int requested_rate) {
    mix_rate_ = requested_rate > 0 ? requested_rate : 48000;
    return true;
}

void AudioDriverHeadless::advance(double delta_seconds) {
    if (!mixer_ || !(delta_seconds > 0.0)) return;
    clock_seconds_ += delta_seconds;
    // Rounding the total clock avoids drift: at 48000 Hz, steps of 1/144 s give 333, 334 and 333
    // frames.
    auto target = static_cast<int64_t>(std::llround(clock_seconds_ * mix_rate_));
    int64_t frames = target - frames_mixed_;
    if (frames <= 0) return;
    scratch_.resize(static_cast<size_t>(frames) * 2);
    mixer_->mix(scratch_.data(), static_cast<int>(frames));
    frames_mixed_ = target;
    if (capture_) captured_.insert(captured_.end(), scratch_.begin(), scratch_.end());
    if (recorder_) recorder_->write(scratch_.data(), static_cast<int>(frames));
}

}  // namespace eg
