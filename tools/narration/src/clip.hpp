// Shaping of spoken clips: resampling to the game's 44.1 kHz and trimming silence.
#pragma once

#include <cstddef>
#include <vector>

namespace eg::narration {

// Resamples mono `samples` from `from_rate` to 44100 Hz (windowed-sinc interpolation).
std::vector<float> resample_to_44100(const std::vector<float>& samples, int from_rate);

// The part of `samples` between the first and the last sample above -50 dBFS, plus
// `lead` and `tail` samples of what surrounded it (or silence); empty when all is silent.
std::vector<float> trim_silence(const std::vector<float>& samples, std::size_t lead,
                                std::size_t tail);

}  // namespace eg::narration
