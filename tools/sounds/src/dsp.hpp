// Building blocks of the synthesiser: pitch, envelopes, oscillators and simple filters.
#pragma once

#include <cmath>

namespace eg::sound {

constexpr int SAMPLE_RATE = 44100;
constexpr double PI = 3.14159265358979323846;
constexpr double TWO_PI = 2.0 * PI;

// Frequency in Hz of a MIDI note number (69 = A4 = 440 Hz).
double midi_hz(double note);

// Linear gain of a level in dB.
double db_gain(double db);

// Attack-decay-sustain-release shape; times in seconds, sustain as a gain in [0, 1].
struct Envelope {
    double attack = 0.01;
    double decay = 0.1;
    double sustain = 0.7;
    double release = 0.2;

    // Gain at `t` seconds after the note's start for a note held `held` seconds; 0 after the
    // release. Attack and release follow a raised-cosine curve, so nothing clicks.
    double at(double t, double held) const;
    // Seconds until the note is silent: held + release.
    double length(double held) const { return held + release; }
};

// Gain of an exponential decay to -60 dB over `t60` seconds, `t` seconds after a strike.
double decay_gain(double t, double t60);

// A band-limited sawtooth (PolyBLEP) from phase in [0, 1) and phase step per sample.
double saw(double phase, double step);

// Raised-cosine fade: 0 at x <= 0, 1 at x >= 1.
double smooth_step(double x);

// A one-pole low-pass filter; cutoff in Hz.
class OnePole {
public:
    explicit OnePole(double cutoff_hz = 1000.0) { set_cutoff(cutoff_hz); }
    // Changes the cutoff in Hz, keeping the filter's state.
    void set_cutoff(double cutoff_hz);
    // Filters one sample.
    double process(double x) {
        state_ += coefficient_ * (x - state_);
        return state_;
    }

private:
    double coefficient_ = 0.0;
    double state_ = 0.0;
};

// A second-order filter (RBJ biquad): low-pass, high-pass or band-pass; frequency in Hz.
class Biquad {
public:
    enum class Kind { LOWPASS, HIGHPASS, BANDPASS };
    Biquad(Kind kind, double frequency_hz, double q) : kind_(kind) { set(frequency_hz, q); }
    // Retunes the filter, keeping its state (for sweeps).
    void set(double frequency_hz, double q);
    // Filters one sample.
    double process(double x);

private:
    Kind kind_;
    double b0_ = 0, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

}  // namespace eg::sound
