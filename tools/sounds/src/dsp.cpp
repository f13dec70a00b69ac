/*
 * Supplies the gain curves, oscillator and filters that instruments run sample by sample. The free
 * functions and Envelope keep no state, while a filter remembers earlier samples, so each signal
 * needs its own instance, fed in time order.
 */
#include "dsp.hpp"

#include <algorithm>

namespace eg::sound {

double midi_hz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

double db_gain(double db) { return std::pow(10.0, db / 20.0); }

double smooth_step(double x) {
    x = std::clamp(x, 0.0, 1.0);
    return 0.5 - 0.5 * std::cos(PI * x);
}

double Envelope::at(double t, double held) const {
    if (t < 0.0) return 0.0;
    auto held_level = [this](double u) {
        if (u < attack) return smooth_step(u / attack);
        double d = u - attack;
        if (d < decay) return 1.0 + (sustain - 1.0) * smooth_step(d / decay);
        return sustain;
    };
    if (t < held) return held_level(t);
    if (release <= 0.0) return 0.0;
    double r = (t - held) / release;
    // Release starts from the level reached at held, not from sustain, so a short note doesn't
    // jump. With attack 0.06, decay 0.15, sustain 0.8 and held 0.16, it falls from 0.85.
    return r >= 1.0 ? 0.0 : held_level(held) * (1.0 - smooth_step(r));
}

double decay_gain(double t, double t60) { return t < 0.0 ? 0.0 : std::exp(-6.907755 * t / t60); }

namespace {
// Rounds off the saw's jump within one step of the wrap. At phase 0 it returns -1, which lifts the
// saw from -1 to 0, midway through the jump.
double poly_blep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}
}  // namespace

double saw(double phase, double step) { return 2.0 * phase - 1.0 - poly_blep(phase, step); }

void OnePole::set_cutoff(double cutoff_hz) {
    coefficient_ = 1.0 - std::exp(-TWO_PI * cutoff_hz / SAMPLE_RATE);
}

void Biquad::set(double frequency_hz, double q) {
    // The clamp keeps the frequency above zero and below half the sample rate, where sin(w) stays
    // positive.
    double w = TWO_PI * std::clamp(frequency_hz, 10.0, SAMPLE_RATE * 0.45) / SAMPLE_RATE;
    double alpha = std::sin(w) / (2.0 * q);
    double c = std::cos(w);
    double a0 = 1.0 + alpha;
    switch (kind_) {
    case Kind::LOWPASS:
        b0_ = (1.0 - c) / 2.0; b1_ = 1.0 - c; b2_ = b0_;
        break;
    case Kind::HIGHPASS:
        b0_ = (1.0 + c) / 2.0; b1_ = -(1.0 + c); b2_ = b0_;
        break;
    case Kind::BANDPASS:
        b0_ = alpha; b1_ = 0.0; b2_ = -alpha;
        break;
    }
    a1_ = -2.0 * c;
    a2_ = 1.0 - alpha;
    b0_ /= a0; b1_ /= a0; b2_ /= a0; a1_ /= a0; a2_ /= a0;
}

double Biquad::process(double x) {
    double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // Older samples move first; otherwise both history slots would hold the newest one.
    x2_ = x1_; x1_ = x;
    y2_ = y1_; y1_ = y;
    return y;
}

}  // namespace eg::sound
