// Recipes of the seamless loops. Each lasts a whole number of bars at a tempo whose beat is a
// whole number of samples; notes that ring past the end wrap into the start (Buffer looping)
// and the reverb runs around twice, so the last sample flows into the first.
#include <cmath>
#include <vector>

#include "catalog.hpp"
#include "dsp.hpp"
#include "instruments.hpp"
#include "random.hpp"
#include "reverb.hpp"
#include "textures.hpp"

namespace eg::sound {

namespace {

// Seconds per beat at `bpm`.
double beat_of(double bpm) { return 60.0 / bpm; }

// A held chord on the pad, its notes spread across the stereo field.
void pad_chord(Buffer& out, double start, double held, const std::vector<int>& pitches,
               double gain, double brightness) {
    for (std::size_t i = 0; i < pitches.size(); ++i) {
        double pan = pitches.size() > 1 ? -0.5 + static_cast<double>(i) / (pitches.size() - 1) : 0;
        pad(out, {start, static_cast<double>(pitches[i]), held, gain, pan}, brightness);
    }
}

// Footsteps on grass, two a second: a soft body thump and a crunch of little noise grains.
Buffer step_forward() {
    Buffer out(8.0, 1, true);
    Random random(21);
    for (int i = 0; i < 16; ++i) {
        double t = 0.5 * i + random.range(-0.012, 0.012);
        double g = random.range(0.85, 1.0) * (i % 2 ? 0.9 : 1.0);
        thump(out, t, 150.0, 70.0, 0.09, 0.55 * g, 0.0);
        for (int k = 0; k < 7; ++k)
            noise_burst(out, random, t + 0.004 + 0.011 * k + random.range(0, 0.004), 0.018,
                        random.range(1500.0, 2600.0), 1.0, 0.002, 0.28 * g * (1.0 - 0.1 * k), 0);
    }
    out.normalize(-4.0);
    return out;
}

// Wings: bursts of soft whooshes, four or five a second, with short glides between.
Buffer bird_flapping() {
    Buffer out(8.0, 1, true);
    Random random(22);
    double t = 0.0;
    while (t < 7.7) {
        int flaps = 5 + random.below(5);
        for (int k = 0; k < flaps && t < 7.8; ++k) {
            noise_burst(out, random, t, 0.13, random.range(550.0, 800.0), 0.7, 0.025,
                        random.range(0.75, 1.0), 0.0);
            t += random.range(0.19, 0.23);
        }
        t += random.range(0.35, 0.6);
    }
    out.normalize(-4.0);
    return out;
}

// Air: a breeze that rises and falls twice a loop, with glassy chimes on D major's open notes.
Buffer air_home() {
    const double length = 20.0;  // 6 bars of 4 at 72 bpm
    Buffer out(length, 2, true);
    Random random(31);
    noise_bed(
        out, random, 0.9, [&](double t) { return 700.0 + 350.0 * std::sin(TWO_PI * 2 * t / length); },
        [&](double t) { return 0.10 + 0.06 * std::sin(TWO_PI * 2 * t / length + 1.0); });
    const int scale[] = {74, 76, 78, 81, 83, 86, 88, 90};
    for (int i = 0; i < 22; ++i) {
        double t = random.range(0.0, length);
        chime(out, {t, static_cast<double>(scale[random.below(8)]), 0.0, random.range(0.08, 0.2),
                    random.range(-0.8, 0.8)});
    }
    pad_chord(out, 0.0, length - 1.0, {50, 57, 62, 66}, 0.05, 900.0);
    add_reverb(out, {0.88, 0.3, 0.35});
    out.normalize(-8.0);
    return out;
}

// Fire: a warm hearth, crackles and pops over a low roar, with a slow guitar-like arpeggio.
Buffer fire_home() {
    const double bpm = 96.0, beat = beat_of(bpm), length = 32 * beat;  // 8 bars, 20 s
    Buffer out(length, 2, true);
    Random random(41);
    noise_bed(out, random, 0.6, [](double) { return 180.0; },
              [&](double t) { return 0.25 + 0.08 * std::sin(TWO_PI * 3 * t / length); });
    for (int i = 0; i < 220; ++i) {
        double t = random.range(0.0, length);
        double big = random.uniform() < 0.08 ? 1.8 : 1.0;
        noise_burst(out, random, t, random.range(0.003, 0.012) * big, random.range(2500.0, 5000.0),
                    0.8, 0.0008, 0.12 * big * (0.3 + 0.7 * random.uniform()),
                    random.range(-0.7, 0.7));
    }
    const std::vector<std::vector<int>> chords = {
        {57, 60, 64, 67}, {53, 57, 60, 64}, {48, 52, 55, 60}, {55, 59, 62, 67}};
    for (int bar = 0; bar < 8; ++bar) {
        const auto& chord = chords[static_cast<std::size_t>(bar / 2)];
        if (bar % 2 == 0) pad_chord(out, bar * 4 * beat, 8 * beat - 0.8, chord, 0.05, 800.0);
        const int order[] = {0, 2, 1, 3, 2, 1};
        for (int k = 0; k < 6; ++k)
            pluck(out, {bar * 4 * beat + k * beat * 2.0 / 3.0,
                        static_cast<double>(chord[static_cast<std::size_t>(order[k])] + 12), 0.0,
                        0.18, 0.3},
                  random);
    }
    add_reverb(out, {0.8, 0.45, 0.2});
    out.normalize(-7.0);
    return out;
}

// Earth: a wooden marimba tune on G major's open notes over a low marimba bass.
Buffer earth_home() {
    const double bpm = 100.0, beat = beat_of(bpm), length = 32 * beat;  // 8 bars, 19.2 s
    Buffer out(length, 2, true);
    // Melody in eighths; 0 is a rest. Two phrases, each played twice, the second time varied.
    const int tune[] = {67, 0, 71, 74, 76, 0, 74, 0, 71, 69, 67, 0, 69, 0, 0, 0,
                        74, 0, 76, 79, 76, 0, 74, 71, 69, 0, 71, 69, 67, 0, 0, 0,
                        67, 0, 71, 74, 76, 0, 79, 0, 76, 74, 71, 0, 74, 0, 0, 0,
                        72, 0, 71, 69, 67, 0, 69, 71, 67, 0, 62, 0, 67, 0, 0, 0};
    for (int i = 0; i < 64; ++i)
        if (tune[i]) marimba(out, {i * beat / 2, static_cast<double>(tune[i]), 0.0, 0.3, 0.2});
    const int roots[] = {43, 40, 36, 38, 43, 40, 36, 38};
    for (int bar = 0; bar < 8; ++bar) {
        marimba(out, {bar * 4 * beat, static_cast<double>(roots[bar]), 0.0, 0.4, -0.2});
        marimba(out, {(bar * 4 + 2) * beat, static_cast<double>(roots[bar] + 7), 0.0, 0.3, -0.2});
        marimba(out, {(bar * 4 + 3) * beat, static_cast<double>(roots[bar] + 12 + 7), 0.0, 0.07, -0.5});
    }
    add_reverb(out, {0.8, 0.35, 0.2});
    out.normalize(-7.0);
    return out;
}

// Water: a quiet stream, rising bubbles and a harp rippling through F major's open notes.
Buffer water_home() {
    const double bpm = 90.0, beat = beat_of(bpm), length = 32 * beat;  // 8 bars, 21.3 s
    Buffer out(length, 2, true);
    Random random(51);
    noise_bed(out, random, 0.7, [&](double t) { return 450.0 + 120.0 * std::sin(TWO_PI * 4 * t / length); },
              [](double) { return 0.12; });
    for (int i = 0; i < 70; ++i) {
        double start = random.range(0.0, length);
        double f0 = random.range(350.0, 900.0), len = random.range(0.03, 0.07);
        double gain = random.range(0.05, 0.16), pan = random.range(-0.8, 0.8);
        long s = Buffer::at(start), n = Buffer::at(len);
        double phase = 0.0;
        for (long k = 0; k < n; ++k) {
            double t = static_cast<double>(k) / SAMPLE_RATE;
            phase += f0 * std::pow(2.5, t / len) / SAMPLE_RATE;
            double env = smooth_step(t / 0.004) * (1.0 - smooth_step(t / len));
            out.add_panned(s + k, gain * env * std::sin(TWO_PI * phase), pan);
        }
    }
    const int arpeggio[] = {65, 69, 72, 74, 77, 74, 72, 69};
    const int shift[] = {0, 0, -3, -3, -5, -5, -7, -2};
    for (int bar = 0; bar < 8; ++bar) {
        for (int k = 0; k < 8; ++k)
            pluck(out, {(bar * 4 + k * 0.5) * beat, static_cast<double>(arpeggio[k] + shift[bar]),
                        0.0, 0.16, -0.4 + 0.1 * k},
                  random);
        bass(out, {bar * 4 * beat, static_cast<double>(41 + shift[bar]), 3.5 * beat, 0.12, 0.0});
    }
    add_reverb(out, {0.86, 0.3, 0.35});
    out.normalize(-8.0);
    return out;
}

// The main menu: a bright celesta tune over pad chords, a harp pulse and a round bass.
Buffer avatar_select() {
    const double bpm = 100.0, beat = beat_of(bpm), length = 32 * beat;  // 8 bars, 19.2 s
    Buffer out(length, 2, true);
    Random random(61);
    const std::vector<std::vector<int>> chords = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60, 65},
                                                  {55, 59, 62, 67}};
    const int roots[] = {48, 45, 41, 43};
    for (int bar = 0; bar < 8; ++bar) {
        const auto& chord = chords[static_cast<std::size_t>(bar % 4)];
        pad_chord(out, bar * 4 * beat, 4 * beat - 0.6, chord, 0.045, 1400.0);
        bass(out, {bar * 4 * beat, static_cast<double>(roots[bar % 4]), 1.6 * beat, 0.22, 0.0});
        bass(out, {(bar * 4 + 2) * beat, static_cast<double>(roots[bar % 4] + 7), 1.6 * beat, 0.16, 0.0});
        for (int k = 0; k < 8; ++k)
            pluck(out, {(bar * 4 + k * 0.5) * beat,
                        static_cast<double>(chord[static_cast<std::size_t>(k) % chord.size()] + 12),
                        0.0, k % 2 ? 0.07 : 0.1, 0.45},
                  random);
    }
    // Quarter notes; 0 is a rest.
    const int tune[] = {76, 79, 81, 79, 76, 74, 72, 0, 72, 74, 76, 74, 72, 69, 67, 0,
                        69, 72, 74, 72, 69, 67, 69, 0, 67, 69, 72, 74, 76, 74, 72, 0};
    for (int i = 0; i < 32; ++i)
        if (tune[i]) celesta(out, {i * beat, static_cast<double>(tune[i] + 12), 0.0, 0.22, -0.2});
    add_reverb(out, {0.84, 0.35, 0.25});
    out.normalize(-6.5);
    return out;
}

// DA Rode: a gently driving synth, swelling strings over a pulsing harp and soft drum beats.
Buffer epic_synth() {
    const double bpm = 90.0, beat = beat_of(bpm), length = 32 * beat;  // 8 bars, 21.3 s
    Buffer out(length, 2, true);
    Random random(71);
    const std::vector<std::vector<int>> chords = {{50, 57, 62, 65}, {46, 53, 58, 62},
                                                  {53, 60, 65, 69}, {48, 55, 60, 64}};
    for (int bar = 0; bar < 8; ++bar) {
        const auto& chord = chords[static_cast<std::size_t>(bar / 2)];
        if (bar % 2 == 0)
            for (std::size_t i = 0; i < chord.size(); ++i)
                strings(out, {bar * 4 * beat, static_cast<double>(chord[i]), 8 * beat - 0.7, 0.06,
                              -0.6 + 0.4 * static_cast<double>(i)});
        for (int k = 0; k < 8; ++k)
            pluck(out, {(bar * 4 + k * 0.5) * beat,
                        static_cast<double>(chord[static_cast<std::size_t>(1 + k % 3)] + 12), 0.0,
                        0.12, k % 2 ? 0.5 : -0.5},
                  random);
        bass(out, {bar * 4 * beat, static_cast<double>(chord[0] - 12), 3.0 * beat, 0.3, 0.0});
        thump(out, bar * 4 * beat, 110.0, 55.0, 0.35, 0.35, 0.0);
        thump(out, (bar * 4 + 2.5) * beat, 110.0, 55.0, 0.3, 0.2, 0.0);
    }
    add_reverb(out, {0.86, 0.3, 0.3});
    out.normalize(-6.0);
    return out;
}

// The reader: a calm string orchestra with a flute line and harp, in F major.
Buffer symphony_loop() {
    const double bpm = 72.0, beat = beat_of(bpm), length = 32 * beat;  // 8 bars, 26.7 s
    Buffer out(length, 2, true);
    Random random(81);
    const std::vector<std::vector<int>> chords = {{53, 60, 65, 69}, {50, 57, 62, 65},
                                                  {46, 58, 62, 65}, {48, 55, 60, 64}};
    for (int bar = 0; bar < 8; ++bar) {
        const auto& chord = chords[static_cast<std::size_t>(bar / 2)];
        if (bar % 2 == 0) {
            for (std::size_t i = 0; i < chord.size(); ++i)
                strings(out, {bar * 4 * beat, static_cast<double>(chord[i]), 8 * beat - 0.8, 0.055,
                              -0.6 + 0.4 * static_cast<double>(i)});
            bass(out, {bar * 4 * beat, static_cast<double>(chord[0] - 12), 7.0 * beat, 0.18, 0.0});
        }
        for (int k = 0; k < 4; ++k)
            pluck(out, {(bar * 4 + k) * beat,
                        static_cast<double>(chord[static_cast<std::size_t>(k)] + 12), 0.0, 0.1, 0.4},
                  random);
    }
    // Flute in half notes and quarters: start beat, MIDI pitch, beats held.
    struct Line { double at; int pitch; double held; };
    const Line tune[] = {{0, 72, 2}, {2, 74, 1}, {3, 77, 1}, {4, 79, 3}, {8, 77, 2}, {10, 74, 2},
                         {12, 72, 3}, {16, 70, 2}, {18, 72, 1}, {19, 74, 1}, {20, 77, 3},
                         {24, 76, 2}, {26, 74, 1}, {27, 72, 1}, {28, 72, 3}};
    for (const auto& n : tune)
        flute(out, {n.at * beat, static_cast<double>(n.pitch), n.held * beat - 0.15, 0.12, -0.15},
              random);
    add_reverb(out, {0.88, 0.35, 0.35});
    out.normalize(-8.0);
    return out;
}

}  // namespace

std::vector<SoundRecipe> loop_recipes() {
    return {
        {"assets/Audio/Effects/step-forward.ogg", FileKind::OGG_VORBIS, 0.3, step_forward},
        {"assets/Audio/Effects/bird_flapping.ogg", FileKind::OGG_VORBIS, 0.3, bird_flapping},
        {"assets/Audio/Home_Vibe/air_home.ogg", FileKind::OGG_VORBIS, 0.3, air_home},
        {"assets/Audio/Home_Vibe/fire_home.ogg", FileKind::OGG_VORBIS, 0.3, fire_home},
        {"assets/Audio/Home_Vibe/earth_home.ogg", FileKind::OGG_VORBIS, 0.3, earth_home},
        {"assets/Audio/Home_Vibe/water_home.ogg", FileKind::OGG_VORBIS, 0.3, water_home},
        {"assets/Audio/Start_Title/avatar_select.ogg", FileKind::OGG_VORBIS, 0.3, avatar_select},
        {"assets/Audio/Ambience/epic-synth.ogg", FileKind::OGG_VORBIS, 0.3, epic_synth},
        {"assets/Audio/Start_Title/symphony_loop_give_credit.ogg", FileKind::OGG_VORBIS, 0.3,
         symphony_loop},
    };
}

}  // namespace eg::sound
