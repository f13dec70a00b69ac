// Resampling of spoken clips to the game's 44.1 kHz (trimming and levels are the shared verse
// shaping, reader/speech/speaker.hpp).
#pragma once

#include <cstddef>
#include <vector>

namespace eg::narration {

// Resamples mono `samples` from `from_rate` to 44100 Hz (windowed-sinc interpolation).
std::vector<float> resample_to_44100(const std::vector<float>& samples, int from_rate);

}  // namespace eg::narration
