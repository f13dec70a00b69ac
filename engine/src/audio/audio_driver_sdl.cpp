/*
 * Plays the mixer's output through an SDL device. open claims the subsystem and device, start sets
 * the mixer and unpauses, and stop undoes both. In threaded mode SDL pulls sound through callback;
 * otherwise advance pushes slices into SDL's queue, so just one of the two paths mixes.
 */
#include "audio/audio_driver_sdl.hpp"

#include "audio/alsa_messages.hpp"

#include <string>

#include "engine/audio/audio_mixer.hpp"
#include "engine/core/log.hpp"

namespace eg {

namespace {
constexpr int DEVICE_FRAMES = 512;
constexpr int SLICE_FRAMES = 512;
constexpr double QUEUE_SECONDS = 0.06;
}  // namespace

AudioDriverSDL::~AudioDriverSDL() { stop(); }

bool AudioDriverSDL::open(int requested_rate) {
    quiet_alsa_messages();  // the warning below says why there is no device
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log_warning(std::string("No audio device (") + SDL_GetError() + "); sound is off.");
        return false;
    }
    subsystem_ = true;
    SDL_AudioSpec want{};
    want.freq = requested_rate > 0 ? requested_rate : 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = DEVICE_FRAMES;
    // Leaving the callback null puts the SDL device in queue mode, which SDL_QueueAudio in advance
    // requires.
    if (threaded_) {
        want.callback = &AudioDriverSDL::callback;
        want.userdata = this;
    }
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        log_warning(std::string("No audio device (") + SDL_GetError() + "); sound is off.");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
        return false;
    }
    // Only the rate may differ from the request, since SDL converts format and channels itself;
    // the mixer must run at this rate.
    mix_rate_ = have.freq;
    slice_.assign(SLICE_FRAMES * 2, 0.0f);
    return true;
}

void AudioDriverSDL::start(AudioMixer& mixer) {
    if (!device_) return;
    mixer_ = &mixer;  // published to the audio thread by SDL's unpause
    SDL_PauseAudioDevice(device_, 0);
}

// The device closes before mixer_ is cleared, so no callback can be using it by then. Repeated
// calls do nothing more.
void AudioDriverSDL::stop() {
    if (device_) {
        SDL_CloseAudioDevice(device_);  // waits for a running callback to return
        device_ = 0;
    }
    mixer_ = nullptr;
    if (subsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
    }
}

void AudioDriverSDL::advance(double /*delta_seconds*/) {
    if (threaded_ || !device_ || !mixer_) return;
    const Uint32 frame_bytes = 2 * sizeof(float);
    const auto wanted = static_cast<Uint32>(QUEUE_SECONDS * mix_rate_);
    // At 48000 Hz the goal is 2880 frames; an empty queue takes six slices, 3072 frames.
    while (SDL_GetQueuedAudioSize(device_) / frame_bytes < wanted) {
        mixer_->mix(slice_.data(), SLICE_FRAMES);
        SDL_QueueAudio(device_, slice_.data(), SLICE_FRAMES * frame_bytes);
    }
}

void AudioDriverSDL::callback(void* self, Uint8* stream, int bytes) {
    auto* driver = static_cast<AudioDriverSDL*>(self);
    auto* out = reinterpret_cast<float*>(stream);
    int frames = bytes / static_cast<int>(2 * sizeof(float));
    if (driver->mixer_) {
        driver->mixer_->mix(out, frames);
    } else {
        // Without a mixer the buffer still has to be filled, here with silence.
        SDL_memset(stream, 0, static_cast<size_t>(bytes));
    }
}

}  // namespace eg
