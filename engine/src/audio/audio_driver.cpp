/*
 * Maps a driver kind to a new, unopened driver. Both device kinds share AudioDriverSDL and differ
 * only in its threaded flag.
 */
#include "engine/audio/audio_driver.hpp"

#include "audio/audio_driver_sdl.hpp"
#include "audio/audio_driver_silent.hpp"
#include "engine/audio/audio_driver_headless.hpp"

namespace eg {

std::unique_ptr<AudioDriver> make_audio_driver(AudioDriverKind kind) {
    switch (kind) {
        case AudioDriverKind::Device: return std::make_unique<AudioDriverSDL>(true);
        case AudioDriverKind::DeviceSingleThreaded: return std::make_unique<AudioDriverSDL>(false);
        case AudioDriverKind::Headless: return std::make_unique<AudioDriverHeadless>();
        case AudioDriverKind::Silent: return std::make_unique<AudioDriverSilent>();
    }
    // Catches a value that no case handles, so the caller still gets a driver.
    return std::make_unique<AudioDriverSilent>();
}

}  // namespace eg
