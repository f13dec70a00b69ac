// A picture that can be drawn: RGBA pixels in memory, uploaded to the renderer on first use
// and again after the pixels change. Loaded from PNG files, made in code, or a glyph atlas.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/math.hpp"
#include "engine/core/resource.hpp"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace eg {

// How a picture is sampled when drawn larger or smaller than its size.
enum class TextureFilter {
    Inherit,  // as the parent item (for items); the texture's own filter (for textures)
    Nearest,  // pixel art: hard edges
    Linear,   // smooth
};

namespace detail {
struct GpuTexture;
}

class Texture2D : public Resource {
    EG_CLASS(Texture2D, Resource)
public:
    Texture2D();
    ~Texture2D() override;

    // A copy of `surface` converted to RGBA; null (error logged) when the surface is null or
    // cannot be converted. The caller keeps its surface.
    static Ref<Texture2D> from_surface(const SDL_Surface* surface);
    // A `width` x `height` picture filled with `fill`; null for a size below 1 or above 16384.
    static Ref<Texture2D> create(int width, int height, Color fill = Color(0, 0, 0, 0));
    // The magenta and white checker shown in place of a picture that did not load.
    static Ref<Texture2D> create_placeholder(int size = 32);

    // Size in pixels; 0 for an empty texture.
    int get_width() const;
    int get_height() const;
    Vector2 get_size() const { return Vector2(static_cast<float>(get_width()), static_cast<float>(get_height())); }

    // The sampling filter used where the drawing item does not choose one (default Linear).
    TextureFilter get_filter() const { return filter_; }
    void set_filter(TextureFilter filter) { filter_ = filter == TextureFilter::Inherit ? TextureFilter::Linear : filter; }

    // True for the checker that replaces a missing picture.
    bool is_placeholder() const { return placeholder_; }

    // The pixel at (x, y) as a colour; transparent black outside the picture.
    Color get_pixel(int x, int y) const;
    // Writes one pixel; ignored outside the picture. Marks the texture for re-upload.
    void set_pixel(int x, int y, Color color);
    // The RGBA pixels (SDL_PIXELFORMAT_RGBA32), owned by this texture; null when empty.
    // After writing to it, call mark_dirty().
    SDL_Surface* get_surface() const { return surface_.get(); }
    // Tells the renderer the pixels changed; the next draw uploads them again.
    void mark_dirty() { ++version_; }
    // Bytes of pixel memory held in memory (the renderer's copy is of the same size).
    size_t get_memory_bytes() const;
    // True when every pixel of the `w` x `h` region at (`x`, `y`) (texture pixels) is fully
    // opaque; remembered per region until the pixels change. False for a region that is empty
    // or reaches outside the picture.
    bool is_region_opaque(int x, int y, int w, int h) const;

    // Internal, for the renderer: the renderer-side texture for `renderer`, made or refreshed
    // as needed. `alive` is the renderer's life token; the texture is released with the
    // renderer. Null when the upload fails (error logged once).
    SDL_Texture* gpu_texture(SDL_Renderer* renderer, const std::shared_ptr<int>& alive) const;

private:
    struct SurfaceDeleter {
        void operator()(SDL_Surface* s) const;
    };
    std::unique_ptr<SDL_Surface, SurfaceDeleter> surface_;
    TextureFilter filter_ = TextureFilter::Linear;
    bool placeholder_ = false;
    uint64_t version_ = 1;
    mutable std::unique_ptr<detail::GpuTexture> gpu_;
    mutable std::unordered_map<uint64_t, bool> opaque_regions_;  // for the pixels of opaque_version_
    mutable uint64_t opaque_version_ = 0;
};

}  // namespace eg
