/*
 * Renders notes by adding samples to the caller's buffer, so overlapping notes sum and nothing
 * here clears or rescales it. The struck bars and bells share ring, which sums decaying sines; pad
 * and strings share saw_section; the rest run their own loops. Each turns times into frame counts,
 * then shapes every frame with an envelope and gain and hands it to add_panned, which deals with
 * tails past the buffer's end. Struck and plucked notes ignore the held time, while sustained ones
 * last for it plus their release.
 */
#include "instruments.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "dsp.hpp"

namespace eg::sound {

namespace {

// The ratio multiplies the note's frequency: 2.76 on a 440 Hz note sounds at about 1214 Hz.
struct Partial {
    double ratio;
    double amplitude;
    double t60;  // seconds to fall by 60 dB
};

// Sums decaying partials, with a short raised-cosine attack so no strike clicks. Each partial
// is a rotating phasor with a per-sample decay factor: cheap enough for long chimes.
template <std::size_t N>
void ring(Buffer& out, const Note& note, const std::array<Partial, N>& partials, double attack,
          double length_scale) {
    double f = midi_hz(note.pitch);
    double longest = 0.0;
    for (const auto& p : partials) longest = std::max(longest, p.t60 * length_scale);
    struct Voice {
        double re, im, rot_re, rot_im, decay, amplitude;
    };
    std::vector<Voice> voices;
    for (const auto& p : partials) {
        double fp = f * p.ratio;
        // Partials above 19845 Hz are dropped, since those past half the sample rate would fold
        // back as false lower tones. A ratio of 8.93 on a 2300 Hz note is left out this way.
        if (fp > SAMPLE_RATE * 0.45 || p.amplitude <= 0.0) continue;
        double w = TWO_PI * fp / SAMPLE_RATE;
        voices.push_back({1.0, 0.0, std::cos(w), std::sin(w),
                          std::exp(-6.907755 / (p.t60 * length_scale * SAMPLE_RATE)), p.amplitude});
    }
    long start = Buffer::at(note.start);
    long n = Buffer::at(longest);
    // At least one frame, so the division in the attack shape never meets zero.
    long attack_n = std::max(1L, Buffer::at(attack));
    // At its t60 the longest partial is still at -60 dB, not zero, so the last 15% is faded to
    // avoid a small step. For a 4.5 s partial the fade starts at about 3.8 s.
    long fade_from = Buffer::at(longest * 0.85);
    for (long i = 0; i < n; ++i) {
        double v = 0.0;
        for (auto& p : voices) {
            // The imaginary part is a sine that starts at zero. The rotation then needs both old
            // parts, so re and im are worked out before either is overwritten.
            v += p.amplitude * p.im;
            double re = p.re * p.rot_re - p.im * p.rot_im;
            double im = p.re * p.rot_im + p.im * p.rot_re;
            p.re = re * p.decay;
            p.im = im * p.decay;
        }
        double shape = 1.0;
        if (i < attack_n) shape = smooth_step(static_cast<double>(i) / attack_n);
        if (i > fade_from) shape *= 1.0 - smooth_step(static_cast<double>(i - fade_from) /
                                                      static_cast<double>(n - fade_from));
        out.add_panned(start + i, note.gain * v * shape, note.pan);
    }
}

}  // namespace

void chime(Buffer& out, const Note& note) {
    static const std::array<Partial, 4> partials{
        {{1.0, 1.0, 4.5}, {2.76, 0.45, 2.2}, {5.40, 0.2, 1.1}, {8.93, 0.08, 0.5}}};
    ring(out, note, partials, 0.004, 1.0);
}

void marimba(Buffer& out, const Note& note) {
    static const std::array<Partial, 4> partials{
        {{1.0, 1.0, 1.4}, {3.93, 0.28, 0.35}, {9.6, 0.06, 0.12}, {0.5, 0.0, 0.1}}};
    ring(out, note, partials, 0.003, 1.0);
}

void celesta(Buffer& out, const Note& note) {
    static const std::array<Partial, 4> partials{
        {{1.0, 1.0, 1.6}, {2.0, 0.3, 0.9}, {3.0, 0.12, 0.5}, {4.17, 0.06, 0.3}}};
    ring(out, note, partials, 0.003, 1.0);
}

void pluck(Buffer& out, const Note& note, Random& random) {
    double f = midi_hz(note.pitch);
    // The delay line holds one cycle, cut to whole samples: 440 Hz gives 100. The minimum of 2
    // keeps a separate neighbour for the averaging.
    std::size_t period = static_cast<std::size_t>(std::max(2.0, SAMPLE_RATE / f));
    std::vector<double> line(period);
    OnePole soften(2500.0);
    for (auto& x : line) x = soften.process(random.noise());
    // The averaging in the loop doesn't smooth away a constant offset, which would fade only
    // through the loss factor, so it is removed from the noise first.
    double mean = 0.0;
    for (double x : line) mean += x;
    mean /= static_cast<double>(period);
    for (auto& x : line) x -= mean;
    // Loss per round trip chosen so that the string falls by 60 dB in about 2.5 s.
    double loss = std::pow(10.0, -3.0 / (2.5 * f));
    long start = Buffer::at(note.start);
    long n = Buffer::at(2.8);
    std::size_t pos = 0;
    for (long i = 0; i < n; ++i) {
        std::size_t next = (pos + 1) % period;
        double y = line[pos];
        // Averaging neighbours damps high harmonics faster than low ones, so the string starts
        // bright and mellows. The old value is read into y before being replaced for the next
        // trip.
        line[pos] = loss * 0.5 * (line[pos] + line[next]);
        pos = next;
        double t = static_cast<double>(i) / SAMPLE_RATE;
        // The fade runs from 2.3 s to 2.8 s, ending just where the loop stops.
        double env = smooth_step(t / 0.004) * (1.0 - smooth_step((t - 2.3) / 0.5));
        out.add_panned(start + i, note.gain * 0.8 * y * env, note.pan);
    }
}

void trumpet(Buffer& out, const Note& note) {
    Envelope env{0.06, 0.15, 0.8, 0.25};
    double f = midi_hz(note.pitch);
    long start = Buffer::at(note.start);
    long n = Buffer::at(env.length(note.held));
    // The cutoff follows the pitch up to a ceiling: 440 Hz gives 2640 Hz, and notes above about
    // 533 Hz get 3200 Hz.
    Biquad soften(Biquad::Kind::LOWPASS, std::min(3200.0, f * 6.0), 0.7);
    double phase_c = 0.0, phase_m = 0.0;
    for (long i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / SAMPLE_RATE;
        double a = env.at(t, note.held);
        double scoop = -0.25 * (1.0 - smooth_step(t / 0.07));  // semitones
        // smooth_step clamps to 0 before 0.3 s, so short notes stay almost steady and long ones
        // reach full vibrato at 0.7 s.
        double vibrato = 0.12 * smooth_step((t - 0.3) / 0.4) * std::sin(TWO_PI * 5.2 * t);
        double fi = f * std::pow(2.0, (scoop + vibrato) / 12.0);
        // Phase is accumulated because the frequency changes; multiplying the current frequency by
        // t would make the phase jump. Equal modulator and carrier steps keep the overtones
        // harmonic.
        phase_m += fi / SAMPLE_RATE;
        phase_c += fi / SAMPLE_RATE;
        // The modulation index follows the envelope from 0.6 up to 3.2, so the tone brightens as
        // it gets louder and dulls in the release.
        double index = 0.6 + 2.6 * a;
        double v = std::sin(TWO_PI * phase_c + index * std::sin(TWO_PI * phase_m));
        out.add_panned(start + i, note.gain * a * soften.process(v), note.pan);
    }
}

void flute(Buffer& out, const Note& note, Random& random) {
    Envelope env{0.09, 0.2, 0.85, 0.3};
    double f = midi_hz(note.pitch);
    long start = Buffer::at(note.start);
    long n = Buffer::at(env.length(note.held));
    // Centred an octave above the note, so the breath noise follows its pitch. It is mixed in
    // before the envelope and swells with the tone.
    Biquad breath(Biquad::Kind::BANDPASS, f * 2.0, 2.0);
    double phase = 0.0;
    for (long i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / SAMPLE_RATE;
        double a = env.at(t, note.held);
        double vibrato = 0.15 * smooth_step((t - 0.25) / 0.5) * std::sin(TWO_PI * 4.8 * t);
        phase += f * std::pow(2.0, vibrato / 12.0) / SAMPLE_RATE;
        double v = std::sin(TWO_PI * phase) + 0.18 * std::sin(2.0 * TWO_PI * phase) +
                   0.05 * std::sin(3.0 * TWO_PI * phase) + 0.25 * breath.process(random.noise());
        out.add_panned(start + i, note.gain * a * v, note.pan);
    }
}

namespace {
void saw_section(Buffer& out, const Note& note, const Envelope& env, double cutoff,
                 double vibrato_depth) {
    // Uneven offsets make the saws beat at different rates: around 440 Hz they sit near 437.7 and
    // 442.5 Hz, giving a slow, irregular shimmer.
    static const std::array<double, 3> detune{-0.09, 0.0, 0.1};  // semitones
    double f = midi_hz(note.pitch);
    long start = Buffer::at(note.start);
    long n = Buffer::at(env.length(note.held));
    // Scattered starting phases keep the three jumps from lining up at the start of the note.
    std::array<double, 3> phase{0.13, 0.57, 0.81};
    OnePole lp1(cutoff), lp2(cutoff);
    std::array<double, 3> base_step{};
    for (std::size_t k = 0; k < detune.size(); ++k)
        base_step[k] = f * std::pow(2.0, detune[k] / 12.0) / SAMPLE_RATE;
    for (long i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / SAMPLE_RATE;
        // Vibrato in semitones, turned into a frequency ratio to first order.
        double vib = vibrato_depth * std::sin(TWO_PI * 5.0 * t + note.pitch) * 0.0577623;
        double v = 0.0;
        for (std::size_t k = 0; k < detune.size(); ++k) {
            double step = base_step[k] * (1.0 + vib);
            phase[k] += step;
            // saw needs a phase in [0, 1). One subtraction is enough because a step is far below 1
            // at musical pitches.
            if (phase[k] >= 1.0) phase[k] -= 1.0;
            v += saw(phase[k], step);
        }
        // Dividing by 3 holds the sum near the level of one saw, and two filters in series cut the
        // highs more steeply than one.
        v = lp2.process(lp1.process(v / 3.0));
        double pan = note.pan;
        out.add_panned(start + i, note.gain * env.at(t, note.held) * v, pan);
    }
}
}  // namespace

void pad(Buffer& out, const Note& note, double brightness) {
    saw_section(out, note, Envelope{0.9, 0.5, 0.85, 1.4}, brightness, 0.0);
}

void strings(Buffer& out, const Note& note) {
    saw_section(out, note, Envelope{0.45, 0.3, 0.9, 0.9}, 2200.0, 0.08);
}

void bass(Buffer& out, const Note& note) {
    Envelope env{0.02, 0.3, 0.6, 0.25};
    double f = midi_hz(note.pitch);
    long start = Buffer::at(note.start);
    long n = Buffer::at(env.length(note.held));
    for (long i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / SAMPLE_RATE;
        // The pitch is constant, so the phase can come straight from t without an accumulator.
        double v = std::sin(TWO_PI * f * t) + 0.2 * std::sin(2.0 * TWO_PI * f * t);
        out.add_panned(start + i, note.gain * env.at(t, note.held) * v, note.pan);
    }
}

void thump(Buffer& out, double start, double from_hz, double to_hz, double length, double gain,
           double pan) {
    long s = Buffer::at(start);
    long n = Buffer::at(length);
    double phase = 0.0;
    for (long i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / SAMPLE_RATE;
        double x = t / length;
        // The pitch drops fast, then levels off: from 95 to 48 Hz it is already near 50 Hz halfway
        // through.
        double f = to_hz + (from_hz - to_hz) * std::exp(-6.0 * x);
        phase += f / SAMPLE_RATE;
        // The squared term reaches zero at the end of the length, so no separate release is
        // needed; the 6 ms rise softens the start.
        double env = smooth_step(t / 0.006) * std::pow(1.0 - x, 2.0);
        out.add_panned(s + i, gain * env * std::sin(TWO_PI * phase), pan);
    }
}

}  // namespace eg::sound
