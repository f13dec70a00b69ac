// The renderer-side copy of a Texture2D: released with the texture, or with its renderer,
// whichever goes first.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>

namespace eg::detail {

struct GpuTexture {
    SDL_Texture* texture = nullptr;  // owned while `alive` holds
    SDL_Renderer* renderer = nullptr;
    std::weak_ptr<int> alive;
    uint64_t version = 0;
    bool failed = false;

    GpuTexture() = default;
    GpuTexture(const GpuTexture&) = delete;
    GpuTexture& operator=(const GpuTexture&) = delete;
    ~GpuTexture() { release(); }

    // Destroys the SDL texture unless the renderer (and with it the texture) is gone already.
    void release() {
        if (texture && !alive.expired()) SDL_DestroyTexture(texture);
        texture = nullptr;
        renderer = nullptr;
    }
};

}  // namespace eg::detail
