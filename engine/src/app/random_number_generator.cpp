/*
 * Produces repeatable random numbers from a 64-bit seed. Integer ranges and floats are built on
 * randi, so each call moves the one shared sequence on and the order of calls affects later
 * results.
 */
#include "engine/app/random_number_generator.hpp"

#include <random>
#include <utility>

namespace eg {

RandomNumberGenerator::RandomNumberGenerator(uint64_t seed) { set_seed(seed); }

void RandomNumberGenerator::set_seed(uint64_t seed) {
    seed_ = seed;
    state_ = 0;
    // The low bit makes the increment odd, which the generator needs to run through all 2^64
    // states.
    increment_ = (seed << 1u) | 1u;
    randi();
    state_ += 0x853c49e6748fea9bULL ^ seed;
    randi();
}

uint32_t RandomNumberGenerator::randi() {
    uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + increment_;
    uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    uint32_t rot = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
}

int64_t RandomNumberGenerator::randi_range(int64_t from, int64_t to) {
    if (from > to) std::swap(from, to);
    uint64_t span = static_cast<uint64_t>(to) - static_cast<uint64_t>(from) + 1;  // 0 means all 2^64
    uint64_t draw;
    if (span == 0 || span > 0xffffffffULL) {
        draw = (static_cast<uint64_t>(randi()) << 32) | randi();
        if (span != 0) draw %= span;  // wide ranges: a negligible bias
        return static_cast<int64_t>(static_cast<uint64_t>(from) + draw);
    }
    // Rejection keeps small ranges exactly even.
    uint32_t s = static_cast<uint32_t>(span);
    // Equals 2^32 mod s. For 1 to 6, s is 6 and the limit 4: draws 0 to 3 are redrawn, leaving a
    // multiple of 6.
    uint32_t limit = static_cast<uint32_t>(-s) % s;
    uint32_t r;
    do {
        r = randi();
    } while (r < limit);
    return from + static_cast<int64_t>(r % s);
}

double RandomNumberGenerator::randf() {
    // 32 high bits and 21 low bits fill 53, a double's precision, so the result stays below 1.
    uint64_t bits = (static_cast<uint64_t>(randi()) << 21) ^ (randi() >> 11);
    return static_cast<double>(bits & ((1ULL << 53) - 1)) / static_cast<double>(1ULL << 53);
}

double RandomNumberGenerator::randf_range(double from, double to) { return from + (to - from) * randf(); }

uint64_t RandomNumberGenerator::random_seed() {
    std::random_device device;
    return (static_cast<uint64_t>(device()) << 32) ^ device();
}

}  // namespace eg
