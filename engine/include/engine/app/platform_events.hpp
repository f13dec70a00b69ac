// Where platform events come from each frame: input events already translated, plus the
// window's requests (quit, focus lost). Headless runs have none; SDL runs poll SDL's queue.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/input/input_event.hpp"
#include "engine/input/sdl_input.hpp"

namespace eg {

// One frame's platform events.
struct PlatformEvents {
    std::vector<Ref<InputEvent>> input;
    bool quit = false;
    bool focus_lost = false;
};

class PlatformEventSource {
public:
    virtual ~PlatformEventSource() = default;
    // Appends everything that arrived since the last call; never blocks.
    virtual void poll(PlatformEvents& out) = 0;
};

// Polls SDL's event queue (SDL's events subsystem must be initialised) and translates it.
class SdlEventSource : public PlatformEventSource {
public:
    // `window_size` gives the size finger positions are scaled to (the layout size).
    explicit SdlEventSource(std::function<Vector2()> window_size);
    void poll(PlatformEvents& out) override;

private:
    std::function<Vector2()> window_size_;
    SdlInputTranslator translator_;
};

}  // namespace eg
