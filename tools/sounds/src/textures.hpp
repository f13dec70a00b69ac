// Noise-based textures shared by effects and loops: filtered noise beds and bursts.
#pragma once

#include <functional>

#include "buffer.hpp"
#include "random.hpp"

namespace eg::sound {

// Adds a bed of noise through a band-pass whose centre (Hz) and gain follow `centre(t)` and
// `level(t)` of the time in seconds. A looping buffer is filtered around twice, so the bed has
// no seam; both functions should then be periodic over the buffer's length. Each channel of
// a stereo buffer gets its own noise, which makes the bed wide.
void noise_bed(Buffer& out, Random& random, double q, const std::function<double(double)>& centre,
               const std::function<double(double)>& level);

// Adds one burst of band-passed noise: start and length in seconds, centre in Hz, a
// raised-cosine attack of `attack` seconds then an exponential fall.
void noise_burst(Buffer& out, Random& random, double start, double length, double centre,
                 double q, double attack, double gain, double pan);

}  // namespace eg::sound
