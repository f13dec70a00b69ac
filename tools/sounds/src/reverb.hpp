// A small room reverb (parallel damped combs into all-passes, after Schroeder and Moorer).
#pragma once

#include "buffer.hpp"

namespace eg::sound {

struct ReverbSettings {
    double room = 0.82;  // comb feedback, 0..1: how long the tail rings
    double damp = 0.3;   // high-frequency loss in the tail, 0..1
    double wet = 0.25;   // gain of the reverberated signal
};

// Adds reverb to `buffer` in place. A looping buffer is run through twice and keeps the
// second pass, so the tail of its end rings on into its start and the seam stays seamless.
void add_reverb(Buffer& buffer, const ReverbSettings& settings);

}  // namespace eg::sound
