/*
 * Drains SDL's event queue into one PlatformEvents: quit and focus loss become flags, the rest
 * goes through the translator into the input list.
 */
#include <SDL.h>

#include "engine/app/platform_events.hpp"

namespace eg {

SdlEventSource::SdlEventSource(std::function<Vector2()> window_size) : window_size_(std::move(window_size)) {}

void SdlEventSource::poll(PlatformEvents& out) {
    SDL_Event event;
    // Read once, so the whole batch is translated against the same window size.
    Vector2 size = window_size_ ? window_size_() : Vector2();
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            out.quit = true;
            continue;
        }
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            out.focus_lost = true;
            continue;
        }
        for (auto& e : translator_.translate(event, size)) out.input.push_back(std::move(e));
    }
}

}  // namespace eg
