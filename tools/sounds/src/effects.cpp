// Recipes of the one-shot effects. Levels: peaks near -3 dBFS, taps softer and short.
#include <cmath>

#include "catalog.hpp"
#include "dsp.hpp"
#include "instruments.hpp"
#include "random.hpp"
#include "reverb.hpp"
#include "textures.hpp"

namespace eg::sound {

namespace {

// A rising call on the open notes of C major, then a held, shining chord.
Buffer trumpet_start() {
    Buffer out(3.2, 2, false);
    const Note lead[] = {{0.05, 67, 0.16, 0.5, -0.15}, {0.27, 72, 0.16, 0.5, -0.15},
                         {0.49, 76, 0.16, 0.5, -0.15}, {0.71, 79, 1.35, 0.55, -0.15}};
    const Note second[] = {{0.49, 72, 0.16, 0.3, 0.25}, {0.71, 76, 1.35, 0.35, 0.25},
                           {0.71, 72, 1.35, 0.25, 0.05}};
    for (const auto& n : lead) trumpet(out, n);
    for (const auto& n : second) trumpet(out, n);
    chime(out, {0.73, 91, 0.0, 0.06, 0.4});
    chime(out, {0.95, 88, 0.0, 0.04, -0.4});
    add_reverb(out, {0.84, 0.35, 0.3});
    out.fade_ends(0.0, 0.5);
    out.normalize(-3.0);
    return out;
}

// A soft wooden pop, 90 ms.
Buffer button_tap() {
    Buffer out(0.09, 1, false);
    thump(out, 0.0, 1400.0, 650.0, 0.06, 0.8, 0.0);
    marimba(out, {0.0, 91, 0.0, 0.15, 0.0});
    out.fade_ends(0.0, 0.03);
    out.normalize(-6.0);
    return out;
}

// A zip pulled open, then two rising notes: the backpack's magic.
Buffer backpack_open() {
    Buffer out(1.0, 1, false);
    Random random(11);
    double t = 0.0;
    for (int i = 0; i < 16; ++i) {
        noise_burst(out, random, t, 0.012, 3200.0 + 80.0 * i, 1.2, 0.001, 0.5, 0.0);
        t += 0.026 - 0.0008 * i;
    }
    celesta(out, {0.36, 79, 0.0, 0.35, 0.0});
    celesta(out, {0.48, 84, 0.0, 0.4, 0.0});
    add_reverb(out, {0.8, 0.4, 0.2});
    out.fade_ends(0.0, 0.25);
    out.normalize(-3.0);
    return out;
}

// A sweeping whoosh that fades away, with a little falling sparkle.
Buffer erase_fade() {
    Buffer out(1.1, 1, false);
    Random random(12);
    Biquad sweep(Biquad::Kind::BANDPASS, 4000.0, 1.5);
    long n = Buffer::at(0.85);
    for (long i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / SAMPLE_RATE;
        if (i % 32 == 0) sweep.set(4000.0 * std::pow(600.0 / 4000.0, t / 0.85), 1.5);
        double env = smooth_step(t / 0.08) * (1.0 - smooth_step((t - 0.2) / 0.65));
        out.add(i, 0, 0.6 * env * sweep.process(random.noise()));
    }
    const double sparkle[] = {88, 84, 81, 79};
    for (int i = 0; i < 4; ++i) celesta(out, {0.08 + 0.1 * i, sparkle[i], 0.0, 0.12, 0.0});
    add_reverb(out, {0.78, 0.4, 0.18});
    out.fade_ends(0.0, 0.2);
    out.normalize(-4.0);
    return out;
}

// Three lub-dub beats, each softer than the last. A little warmth (soft saturation) gives the
// low thumps overtones, so small phone speakers still carry them.
Buffer heart_beat_three_fade() {
    Buffer out(2.6, 1, false);
    const double gains[] = {1.0, 0.6, 0.33};
    for (int i = 0; i < 3; ++i) {
        double t = 0.02 + 0.8 * i;
        thump(out, t, 95.0, 48.0, 0.2, gains[i], 0.0);
        thump(out, t + 0.22, 110.0, 58.0, 0.15, 0.7 * gains[i], 0.0);
    }
    for (float& s : out.channel(0)) s = static_cast<float>(std::tanh(2.2 * s) / std::tanh(2.2));
    out.fade_ends(0.0, 0.3);
    out.normalize(-3.0);
    return out;
}

// A page turned over: a fluttering rustle, then the page landing.
Buffer paperflip() {
    Buffer out(0.5, 1, false);
    Random random(13);
    Biquad paper(Biquad::Kind::BANDPASS, 2600.0, 0.8);
    long n = Buffer::at(0.3);
    for (long i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / SAMPLE_RATE;
        double flutter = 0.6 + 0.4 * std::sin(TWO_PI * 26.0 * t);
        double env = smooth_step(t / 0.03) * (1.0 - smooth_step((t - 0.12) / 0.18));
        out.add(i, 0, 0.7 * env * flutter * paper.process(random.noise()));
    }
    noise_burst(out, random, 0.27, 0.12, 900.0, 0.9, 0.01, 0.8, 0.0);
    out.fade_ends(0.0, 0.06);
    out.normalize(-4.0);
    return out;
}

// A right answer in DA Rode: two bright bell notes rising a fourth, over a sparkle.
Buffer right_chime() {
    Buffer out(0.7, 1, false);
    celesta(out, {0.0, 84, 0.0, 0.5, 0.0});
    celesta(out, {0.09, 89, 0.0, 0.55, 0.0});
    chime(out, {0.09, 96, 0.0, 0.08, 0.0});
    add_reverb(out, {0.78, 0.35, 0.2});
    out.fade_ends(0.0, 0.2);
    out.normalize(-4.0);
    return out;
}

// A wrong answer: a soft, low "uh-oh" of two falling wooden notes, never harsh.
Buffer wrong_tone() {
    Buffer out(0.55, 1, false);
    marimba(out, {0.0, 55, 0.0, 0.5, 0.0});
    marimba(out, {0.16, 50, 0.0, 0.5, 0.0});
    thump(out, 0.16, 180.0, 120.0, 0.12, 0.25, 0.0);
    out.fade_ends(0.0, 0.15);
    out.normalize(-8.0);
    return out;
}

// The end of a DA Rode game: a short rising call and a bright held chord, a little bell on top.
Buffer game_over_fanfare() {
    Buffer out(1.9, 2, false);
    const Note call[] = {{0.02, 67, 0.1, 0.45, -0.1}, {0.16, 72, 0.1, 0.45, -0.1}, {0.30, 76, 0.1, 0.45, -0.1},
                         {0.44, 79, 0.8, 0.5, -0.1}};
    const Note chord[] = {{0.44, 72, 0.8, 0.3, 0.25}, {0.44, 76, 0.8, 0.25, 0.1}};
    for (const auto& n : call) trumpet(out, n);
    for (const auto& n : chord) trumpet(out, n);
    celesta(out, {0.46, 91, 0.0, 0.2, 0.3});
    celesta(out, {0.62, 96, 0.0, 0.14, -0.3});
    add_reverb(out, {0.82, 0.35, 0.28});
    out.fade_ends(0.0, 0.4);
    out.normalize(-3.0);
    return out;
}

}  // namespace

std::vector<SoundRecipe> effect_recipes() {
    return {
        {"assets/Audio/Start_Title/trumpet_start.wav", FileKind::WAV_PCM16, 0.0, trumpet_start},
        {"assets/Audio/Effects/button tap.wav", FileKind::WAV_PCM16, 0.0, button_tap},
        {"assets/Audio/Effects/backpack open.wav", FileKind::WAV_PCM16, 0.0, backpack_open},
        {"assets/Audio/Effects/erase_fade.wav", FileKind::WAV_PCM16, 0.0, erase_fade},
        {"assets/Audio/Effects/heart_beat_three_fade.wav", FileKind::WAV_PCM16, 0.0,
         heart_beat_three_fade},
        {"assets/Audio/Effects/paperflip.wav", FileKind::WAV_PCM16, 0.0, paperflip},
        {"assets/Audio/Effects/right_chime.wav", FileKind::WAV_PCM16, 0.0, right_chime},
        {"assets/Audio/Effects/wrong_tone.wav", FileKind::WAV_PCM16, 0.0, wrong_tone},
        {"assets/Audio/Effects/game_over_fanfare.wav", FileKind::WAV_PCM16, 0.0, game_over_fanfare},
    };
}

}  // namespace eg::sound
