/*
 * Sums sound into per-channel float arrays, so notes can be layered in any order. Writes go
 * through add, which wraps or drops an out-of-range frame by the looping flag. Fade the ends
 * before normalize, because a fade can lower the peak that normalize has just set.
 */
#include "buffer.hpp"

#include <algorithm>
#include <cmath>

#include "dsp.hpp"

namespace eg::sound {

Buffer::Buffer(double seconds, int channels, bool looping)
    : frames_(static_cast<std::size_t>(std::lround(seconds * SAMPLE_RATE))),
      channels_(channels),
      looping_(looping),
      data_(static_cast<std::size_t>(channels), std::vector<float>(frames_, 0.0f)) {}

long Buffer::at(double seconds) { return std::lround(seconds * SAMPLE_RATE); }

void Buffer::add(long frame, int c, double value) {
    long n = static_cast<long>(frames_);
    if (n == 0) return;
    if (looping_) {
        frame %= n;
        // The remainder keeps the sign of frame, so -1 in a 100-frame loop stays -1 and needs this
        // shift to land on 99.
        if (frame < 0) frame += n;
    } else if (frame < 0 || frame >= n) {
        return;
    }
    data_[static_cast<std::size_t>(c)][static_cast<std::size_t>(frame)] +=
        static_cast<float>(value);
}

void Buffer::add_panned(long frame, double value, double pan) {
    if (channels_ == 1) {
        add(frame, 0, value);
        return;
    }
    // The angle runs from 0 to pi/2, so the squared gains sum to 2 at every pan. Centre gives 1 on
    // both sides, matching mono; hard left gives 1.41 and 0.
    double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * PI / 4.0;
    add(frame, 0, value * std::cos(angle) * std::sqrt(2.0));
    add(frame, 1, value * std::sin(angle) * std::sqrt(2.0));
}

double Buffer::peak() const {
    double p = 0.0;
    for (const auto& ch : data_)
        for (float s : ch) p = std::max(p, static_cast<double>(std::fabs(s)));
    return p;
}

void Buffer::normalize(double db) {
    double p = peak();
    if (p <= 0.0) return;
    double g = db_gain(db) / p;
    for (auto& ch : data_)
        for (float& s : ch) s = static_cast<float>(s * g);
}

void Buffer::fade_ends(double in_seconds, double out_seconds) {
    std::size_t in = static_cast<std::size_t>(std::max(0L, at(in_seconds)));
    std::size_t out = static_cast<std::size_t>(std::max(0L, at(out_seconds)));
    for (auto& ch : data_) {
        // A zero fade time skips the loop, so the division by it is never reached.
        for (std::size_t i = 0; i < std::min(in, frames_); ++i)
            ch[i] = static_cast<float>(ch[i] * smooth_step(static_cast<double>(i) / in));
        for (std::size_t i = 0; i < std::min(out, frames_); ++i)
            ch[frames_ - 1 - i] =
                static_cast<float>(ch[frames_ - 1 - i] * smooth_step(static_cast<double>(i) / out));
    }
}

}  // namespace eg::sound
