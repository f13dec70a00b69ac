// Where mixed sound goes: the SDL audio device (its own mixing thread), the device fed in
// slices from the main thread (no threads: the browser build), a headless driver on the
// virtual clock (tests), or a silent one that keeps real time when there is no sound card.
#pragma once

#include <memory>

namespace eg {

class AudioMixer;

enum class AudioDriverKind {
    Device,                // SDL device, mixed on SDL's audio thread
    DeviceSingleThreaded,  // SDL device, queued in slices from the main thread
    Headless,              // no output, mixed exactly by the frame time
    Silent,                // no output, mixed by the elapsed real time
};

class AudioDriver {
public:
    virtual ~AudioDriver() = default;

    // Opens the output, asking for `requested_rate` frames per second; false (with one warning
    // line) when it cannot be opened.
    virtual bool open(int requested_rate) = 0;
    // Frames per second it really runs at; valid after a successful open.
    virtual int get_mix_rate() const = 0;
    // Starts pulling sound from `mixer`, which must stay alive until stop().
    virtual void start(AudioMixer& mixer) = 0;
    // Stops pulling; afterwards the mixer is never touched again. Safe to call twice.
    virtual void stop() = 0;
    // Called once a frame on the main thread with the frame time in seconds; drivers that mix
    // on the main thread mix here.
    virtual void advance(double /*delta_seconds*/) {}
    // A short name for logs and diagnostics ("device", "headless"...).
    virtual const char* get_name() const = 0;
};

// A new, unopened driver of `kind`.
std::unique_ptr<AudioDriver> make_audio_driver(AudioDriverKind kind);

}  // namespace eg
