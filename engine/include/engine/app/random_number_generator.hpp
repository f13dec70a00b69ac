// The seeded random number service: every random draw of the game comes from here, so that
// `--seed N` makes a run repeat exactly. A small PCG32 generator, the same on every platform.
#pragma once

#include <cstdint>

namespace eg {

class RandomNumberGenerator {
public:
    // Seeded from `seed`.
    explicit RandomNumberGenerator(uint64_t seed = 0x853c49e6748fea9bULL);

    // Starts the sequence again from `seed`.
    void set_seed(uint64_t seed);
    uint64_t get_seed() const { return seed_; }

    // A whole number from 0 to 2^32 - 1.
    uint32_t randi();
    // A whole number from `from` to `to`, both included (in either order), evenly spread.
    int64_t randi_range(int64_t from, int64_t to);
    // A number in [0, 1).
    double randf();
    // A number in [from, to).
    double randf_range(double from, double to);

    // A seed from the operating system's entropy, for runs without `--seed`.
    static uint64_t random_seed();

private:
    uint64_t seed_ = 0;
    uint64_t state_ = 0;
    uint64_t increment_ = 0;
};

}  // namespace eg
