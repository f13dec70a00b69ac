// Resampling of spoken clips from espeak-ng's 22.05 kHz to the game's 44.1 kHz, with a
// windowed-sinc kernel: the mixer's own converter would leave images of the voice above 11 kHz.
#pragma once

#include <cstddef>
#include <vector>

namespace game::speech {

// Resamples mono `samples` from `from_rate` to 44100 Hz (windowed-sinc interpolation).
std::vector<float> resample_to_44100(const std::vector<float>& samples, int from_rate);

}  // namespace game::speech
