// A small seeded random source, so every sound comes out the same on every build.
#pragma once

#include <cstdint>

namespace eg::sound {

class Random {
public:
    // Starts the sequence from `seed` (any value; zero is mapped to a fixed non-zero state).
    explicit Random(std::uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}

    // Next raw 64-bit value (xorshift64*).
    std::uint64_t next() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return state_ * 0x2545F4914F6CDD1Dull;
    }
    // Uniform in [0, 1).
    double uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
    // Uniform in [lo, hi).
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    // Uniform in [-1, 1): white noise.
    double noise() { return range(-1.0, 1.0); }
    // Uniform integer in [0, n); 0 when n is 0.
    int below(int n) { return n > 0 ? static_cast<int>(uniform() * n) : 0; }

private:
    std::uint64_t state_;
};

}  // namespace eg::sound
