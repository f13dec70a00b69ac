// The SDL audio device. Threaded: SDL's audio thread calls the mixer (lock-free hand-over).
// Single-threaded: the main thread keeps SDL's queue topped up in slices, for builds without
// threads (the browser).
#pragma once

#include <SDL.h>

#include <vector>

#include "engine/audio/audio_driver.hpp"

namespace eg {

class AudioDriverSDL : public AudioDriver {
public:
    explicit AudioDriverSDL(bool threaded) : threaded_(threaded) {}
    ~AudioDriverSDL() override;

    bool open(int requested_rate) override;
    int get_mix_rate() const override { return mix_rate_; }
    void start(AudioMixer& mixer) override;
    void stop() override;
    // Single-threaded: mixes slices until about 60 ms of sound are queued.
    void advance(double delta_seconds) override;
    const char* get_name() const override { return threaded_ ? "device" : "device (single-threaded)"; }

private:
    bool threaded_;
    SDL_AudioDeviceID device_ = 0;
    bool subsystem_ = false;
    int mix_rate_ = 48000;
    AudioMixer* mixer_ = nullptr;  // not owned; set between start and stop
    std::vector<float> slice_;

    static void callback(void* self, Uint8* stream, int bytes);
};

}  // namespace eg
