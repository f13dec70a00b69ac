// Where a loop restarts, in frames, from a sound's loop mark: shared by the sound readers.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/audio/audio_stream.hpp"

namespace eg {

// The loop start of a sound of `length` frames at `rate`, clamped into the sound; 0 when
// it does not loop.
inline int64_t loop_start_frames(const AudioLoopMark& mark, int64_t length, int rate) {
    if (!mark.loop.load(std::memory_order_relaxed) || length <= 0) return 0;
    double offset = mark.offset_seconds.load(std::memory_order_relaxed);
    if (!(offset > 0.0)) return 0;  // also catches NaN
    auto start = static_cast<int64_t>(std::llround(offset * rate));
    return std::clamp<int64_t>(start, 0, length - 1);
}

}  // namespace eg
