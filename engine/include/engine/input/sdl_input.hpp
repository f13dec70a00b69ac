// The platform side of input: SDL2 events become the engine's InputEvents. SDL's own
// touch-to-mouse and mouse-to-touch synthesis is switched off (the engine emulates instead,
// so no event arrives twice), and events SDL synthesises anyway are dropped.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/input/input_event.hpp"

union SDL_Event;

namespace eg {

// Sets SDL_HINT_TOUCH_MOUSE_EVENTS and SDL_HINT_MOUSE_TOUCH_EVENTS to "0"; call before SDL_Init.
void configure_sdl_input_hints();

class SdlInputTranslator {
public:
    // The engine events of one SDL event: none for events that are not input (or are dropped),
    // two for a wheel step (press, release). `window_size` (pixels) scales finger positions,
    // which SDL gives from 0 to 1.
    std::vector<Ref<InputEvent>> translate(const SDL_Event& event, Vector2 window_size);

private:
    struct Finger {
        int index = 0;
        uint32_t last_ms = 0;
    };
    std::map<int64_t, Finger> fingers_;
    uint32_t last_motion_ms_ = 0;
    bool had_motion_ = false;
    int32_t mouse_mask_ = 0;
    uint32_t last_tap_ms_ = 0;
    Vector2 last_tap_position_;
    bool had_tap_ = false;

    int free_finger_index() const;
};

}  // namespace eg
