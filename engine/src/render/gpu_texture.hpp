// The renderer-side copy of a Texture2D: released with the texture, or with its renderer,
// whichever goes first.
#pragma once

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <memory>

namespace eg::detail {

// Bytes of every renderer copy made and not yet released, process-wide, for diagnostics.
inline std::atomic<uint64_t>& uploaded_texture_bytes() {
    static std::atomic<uint64_t> bytes{0};
    return bytes;
}

struct GpuTexture {
    SDL_Texture* texture = nullptr;  // owned while `alive` holds
    SDL_Renderer* renderer = nullptr;
    std::weak_ptr<int> alive;
    uint64_t version = 0;
    uint64_t bytes = 0;  // of the copy, counted in uploaded_texture_bytes()
    bool failed = false;

    GpuTexture() = default;
    GpuTexture(const GpuTexture&) = delete;
    GpuTexture& operator=(const GpuTexture&) = delete;
    ~GpuTexture() { release(); }

    // Destroys the SDL texture unless the renderer (and with it the texture) is gone already.
    void release() {
        if (texture && !alive.expired()) SDL_DestroyTexture(texture);
        if (texture) uploaded_texture_bytes() -= bytes;
        bytes = 0;
        texture = nullptr;
        renderer = nullptr;
    }
};

}  // namespace eg::detail
