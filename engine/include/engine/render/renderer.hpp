// Draws the scene tree's canvas with SDL's renderer: into the window (accelerated where
// available, software otherwise) or into an offscreen picture for headless runs. Owns the
// Viewport service and saves any frame as a PNG of exactly what the window shows.
//
// Per frame: draw_frame(tree), then optionally save_png / capture, then present().
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/math.hpp"
#include "engine/render/canvas_renderer.hpp"
#include "engine/render/texture.hpp"
#include "engine/render/viewport.hpp"

struct SDL_Renderer;
struct SDL_Surface;

namespace eg {

class DisplayServer;
class SceneTree;
class BatchSink;

// Counters of the last frame.
struct FrameStats {
    int items_drawn = 0;
    int items_culled = 0;
    int draw_calls = 0;  // SDL_RenderGeometry calls
    int triangles = 0;   // triangles in those calls
    int copies = 0;      // pictures drawn as rectangle copies (SDL_RenderCopyF)
    int fills = 0;       // opaque rectangles of one colour drawn as fills (SDL_RenderFillRectF)
};

class Renderer {
public:
    // A renderer for `display`'s window; headless displays get an offscreen renderer of the
    // display's size. `software` forces SDL's software renderer (also when the environment
    // variable EG_RENDERER is "software"); an accelerated renderer that fails to start falls
    // back to software. Null (error logged) when no renderer starts.
    static std::unique_ptr<Renderer> create(DisplayServer& display, bool software = false);
    // A software renderer into an offscreen picture of `size` pixels; needs no video system.
    static std::unique_ptr<Renderer> create_offscreen(Vector2i size);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Makes this renderer and its viewport services of `tree` and registers the cameras
    // already in it. Call before the first scene enters, or at any time after.
    void attach(SceneTree& tree);
    // Removes the services again (call before the renderer dies if the tree lives on).
    void detach(SceneTree& tree);

    // The base resolution of 2D content in layout units; the output is scaled to the window's
    // drawable size. Default: the window's size in points (one unit per point).
    void set_base_size(Vector2i size);
    Vector2i get_base_size() const { return base_size_; }
    // Size of the output in pixels (drawable size, or the offscreen picture's).
    Vector2i get_output_size() const;
    Viewport& get_viewport() { return viewport_; }
    const Viewport& get_viewport() const { return viewport_; }

    // Colour the frame is cleared to (default dark grey).
    void set_clear_color(Color color) { clear_color_ = color; }
    Color get_clear_color() const { return clear_color_; }

    // Clears and draws every visible canvas item of `tree` into the back buffer.
    void draw_frame(SceneTree& tree);
    // Shows the drawn frame in the window (nothing offscreen).
    void present();
    // Writes the last drawn frame as a PNG at `path` (filesystem); false with an error line on
    // failure. Best between draw_frame and present; after present, a renderer whose back
    // buffer is lost on present (OpenGL) draws the last tree again first.
    bool save_png(const std::string& path);
    // The last drawn frame as a texture (output pixels); null on failure.
    Ref<Texture2D> capture();

    const FrameStats& get_stats() const { return stats_; }
    // Bytes of the pictures copied to renderers (4 per pixel) and not yet released, over every
    // renderer of the process.
    static uint64_t get_texture_memory_bytes();
    // Bytes of the picture this renderer draws into: the offscreen picture, or the window's
    // back buffer for the software renderer; nothing for a driver that keeps its own.
    std::optional<uint64_t> get_render_buffer_bytes() const;
    // Whether unrotated pictures of one colour (sprites, glyphs, tiles) are drawn as rectangle
    // copies, and unrotated opaque rectangles of one colour as fills, rather than two triangles
    // each. On by default for software renderers, which blit copies and fill rectangles far
    // faster; off for the others, which batch triangles better. Same pixels within a level or two.
    void set_quads_as_copies(bool copies);
    bool is_drawing_quads_as_copies() const;
    // The software renderer's name or the driver in use ("software", "opengl"...).
    std::string get_driver_name() const;

    // Makes sure the renderer holds `texture`'s current pixels, uploading them now as its first
    // draw would (decoding a loaded picture first); false when that fails (error logged).
    bool upload(const Texture2D& texture);

    // Internal: the SDL renderer (owned) and its life token for textures.
    SDL_Renderer* sdl_renderer() const { return renderer_.get(); }

private:
    Renderer();
    DisplayServer* display_ = nullptr;
    struct SdlDeleter {
        void operator()(SDL_Renderer* r) const;
        void operator()(SDL_Surface* s) const;
    };
    std::unique_ptr<SDL_Renderer, SdlDeleter> renderer_;
    std::unique_ptr<SDL_Surface, SdlDeleter> target_;  // offscreen only
    std::shared_ptr<int> alive_;
    std::unique_ptr<BatchSink> sink_;
    Viewport viewport_;
    Vector2i base_size_{375, 812};
    Vector2i output_size_;  // when the base size was last applied
    Color clear_color_{0.12f, 0.12f, 0.14f, 1.0f};
    FrameStats stats_;
    SceneTree* last_tree_ = nullptr;  // the tree of the last draw_frame, until detached
    bool presented_ = false;
    bool keeps_frame_after_present_ = true;  // software renderers draw into memory that stays

    bool init_renderer();
};

}  // namespace eg
