// A picture that can be drawn: RGBA pixels uploaded to the renderer on first use and again
// after they change. Made in code (a glyph atlas, a frame), its pixels stay in memory. Loaded
// from a file, only its size is read at first; the pixels decode on first use and, once the
// renderer holds its copy, leave memory again (decoded anew when read), so that a picture is
// held once, not twice.
#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/resource.hpp"
#include "engine/core/result.hpp"
#include "engine/render/texture_filter.hpp"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace eg {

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
    // The picture (PNG or JPEG) in the file at `full_path`, known by its packaged `path`
    // (get_path(), named in errors). Reads only the file's header now, for the size; the
    // pixels decode on the first draw or pixel read. Null, with one error line naming `path`,
    // when the file is missing or not a picture. Pixels found damaged when decoding log one
    // error line naming `path` and show as the checker, at the same size.
    static Ref<Texture2D> load_from_file(const std::string& full_path, const std::string& path);

    // Size in pixels; 0 for an empty texture.
    int get_width() const;
    int get_height() const;
    Vector2 get_size() const { return Vector2(static_cast<float>(get_width()), static_cast<float>(get_height())); }

    // The sampling filter used where the drawing item does not choose one (default Linear).
    TextureFilter get_filter() const { return filter_; }
    void set_filter(TextureFilter filter) { filter_ = filter == TextureFilter::Inherit ? TextureFilter::Linear : filter; }

    // True for the checker that replaces a missing picture.
    bool is_placeholder() const { return placeholder_; }

    // The pixel at (x, y) as a colour; transparent black outside the picture. Decodes a
    // loaded picture whose pixels are not in memory.
    Color get_pixel(int x, int y) const;
    // Writes one pixel; ignored outside the picture. Marks the texture for re-upload.
    void set_pixel(int x, int y, Color color);
    // The RGBA pixels (SDL_PIXELFORMAT_RGBA32), owned by this texture; null when empty.
    // After writing to it, call mark_dirty(). A loaded picture is decoded first and, as its
    // pixels may now be written, keeps them in memory from then on.
    SDL_Surface* get_surface() const;
    // The RGBA bytes (4 per pixel) of row `y`, for code that writes many pixels at once; null
    // outside the picture or when it is empty. Call mark_dirty for what was written.
    uint8_t* get_row_rgba(int y);
    // Tells the renderer the pixels changed; the next draw uploads them again. The pixels of a
    // loaded picture stay in memory from then on: they are no longer the file's.
    void mark_dirty();
    // The same for the `w` x `h` region at (`x`, `y`) (pixels) alone: the next draw uploads
    // only the regions changed since the last (a glyph added to an atlas page, not the page).
    void mark_dirty(int x, int y, int w, int h);
    // Bytes of pixels held in memory now: 0 for a loaded picture before its first use and
    // after the renderer took its copy (which is of the full size).
    size_t get_memory_bytes() const;
    // True while the pixels are in memory: always for a picture made in code; for a loaded
    // one from a decode until the renderer's next upload, or for good once written.
    bool has_pixels_in_memory() const { return surface_ != nullptr; }
    // Starts decoding a loaded picture's pixels on a worker thread, so that the first draw (or
    // pixel read) finds them ready instead of decoding them itself. Nothing for a picture
    // made in code, one whose pixels are in memory, already coming or held by the renderer, or
    // where no thread can start. A picture decoded ahead holds its pixels until that first use.
    void decode_ahead() const;
    // The same for several pictures, one after another on one worker (in the given order).
    static void decode_ahead(const std::vector<const Texture2D*>& textures);
    // True while a decode started by decode_ahead() has not been taken yet.
    bool is_decoding_ahead() const { return ahead_.valid(); }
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
    // The pixels; for a loaded picture decoded (and released) behind const readers, and
    // replaced by the checker when the file turns out damaged.
    mutable std::unique_ptr<SDL_Surface, SurfaceDeleter> surface_;
    Vector2i size_;
    mutable std::string file_;  // where released pixels decode from; empty once they are ours
    // What decode_ahead()'s worker brings (it holds nothing of this texture): the pixels, in
    // the decoder's own block, and their opacity bits. Taken, and waited for, on first use.
    struct Decoded {
        std::unique_ptr<SDL_Surface, SurfaceDeleter> pixels;
        std::vector<uint64_t> opaque_bits;
        bool upload_order = false;  // the pixels are in the renderer's order, not RGBA
    };
    mutable std::future<Result<Decoded>> ahead_;
    // Waits for the decode ahead and takes it (its opacity bits kept); a failure when it
    // failed or the file changed size since it was loaded.
    Result<Decoded> take_ahead() const;
    // Makes `taken` this texture's pixels (RGBA again), or the checker with one error line
    // when it failed; false when even the checker cannot be made.
    bool keep_ahead(Result<Decoded> taken) const;
    mutable TextureFilter filter_ = TextureFilter::Linear;
    mutable bool placeholder_ = false;
    uint64_t version_ = 1;
    // What changed since the renderer's copy was made: all of it, or the region below.
    mutable bool dirty_all_ = true;
    mutable int dirty_x0_ = 0, dirty_y0_ = 0, dirty_x1_ = 0, dirty_y1_ = 0;
    mutable std::unique_ptr<detail::GpuTexture> gpu_;
    mutable std::unordered_map<uint64_t, bool> opaque_regions_;  // for the pixels of opaque_version_
    mutable uint64_t opaque_version_ = 0;
    // One bit per pixel, set where it is fully opaque, rows of opaque_row_words_ words: kept
    // when the pixels leave memory, so that drawing never decodes them again.
    mutable std::vector<uint64_t> opaque_bits_;
    mutable int opaque_row_words_ = 0;

    // Makes sure the pixels are in memory, decoding a loaded picture; false when empty.
    bool ensure_pixels() const;
    // Drops the pixels of a loaded picture that the renderer holds and nobody else needs.
    void release_pixels_if_unneeded() const;
    // Replaces the pixels by the checker at the same size, for good.
    void become_checker() const;
    bool scan_opaque(int x, int y, int w, int h) const;
    // Uploads a loaded picture's whole pixels to `texture` by turning them to the renderer's
    // order where they lie (their opacity taken in the same pass), and lets them go; false,
    // with nothing done, where that does not apply.
    bool upload_leaving_pixels(SDL_Texture* texture) const;
    // Stops releasing: the pixels are written by their user and are no longer the file's.
    void pin_pixels() const;
};

}  // namespace eg
