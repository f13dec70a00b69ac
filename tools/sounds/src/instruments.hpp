// The synthesiser's instruments: each renders one note into a buffer (additive bars and
// chimes, a plucked string, FM brass, a breathy flute, detuned-saw pads and strings, bass).
#pragma once

#include "buffer.hpp"
#include "random.hpp"

namespace eg::sound {

// One note: start in seconds, pitch as a MIDI number, held time in seconds, linear gain and
// pan (-1 left .. 1 right).
struct Note {
    double start = 0.0;
    double pitch = 60.0;
    double held = 0.5;
    double gain = 0.5;
    double pan = 0.0;
};

// A wind chime or glass bell: inharmonic partials that ring for seconds.
void chime(Buffer& out, const Note& note);
// A marimba bar under a soft mallet: wooden, quick decay of the overtones.
void marimba(Buffer& out, const Note& note);
// A plucked string (Karplus-Strong), harp-like; `random` makes the pluck's noise.
void pluck(Buffer& out, const Note& note, Random& random);
// A celesta-like bell for bright, short melody notes.
void celesta(Buffer& out, const Note& note);
// A soft trumpet (two-operator FM) with a scooped attack and gentle vibrato.
void trumpet(Buffer& out, const Note& note);
// A breathy flute with vibrato; `random` makes the breath.
void flute(Buffer& out, const Note& note, Random& random);
// A warm pad of detuned band-limited saws through a low-pass; `brightness` is its cutoff in Hz.
void pad(Buffer& out, const Note& note, double brightness);
// A bowed-string section: like the pad with a slower swell, vibrato and more air.
void strings(Buffer& out, const Note& note);
// A round, soft bass.
void bass(Buffer& out, const Note& note);
// A soft low thump (a heartbeat, a footstep's body): a sine falling from `from_hz` to `to_hz`.
void thump(Buffer& out, double start, double from_hz, double to_hz, double length, double gain,
           double pan);

}  // namespace eg::sound
