/*
 * Draws a scene tree through SDL, into a window or into a surface in memory, and reads frames back
 * as textures or PNG files. A factory picks the SDL renderer and init_renderer() builds the batch
 * sink on it; attach() then publishes the renderer and its viewport to a tree. Each frame goes
 * through draw_frame() and then present(). capture() depends on that order, because some drivers
 * lose the picture once it is presented. The alive_ token is shared with texture copies, so they
 * can tell when the SDL renderer has gone.
 */
#include "engine/render/renderer.hpp"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/render/camera_2d.hpp"
#include "engine/render/display_server.hpp"
#include "render/batch_sink.hpp"
#include "render/gpu_texture.hpp"
#include "render/picture_file.hpp"

namespace eg {

void Renderer::SdlDeleter::operator()(SDL_Renderer* r) const {
    SDL_DestroyRenderer(r);
}

void Renderer::SdlDeleter::operator()(SDL_Surface* s) const {
    SDL_FreeSurface(s);
}

// Only the token's lifetime matters, not its value: a GpuTexture holds it weakly and skips
// SDL_DestroyTexture once it has expired.
Renderer::Renderer() : alive_(std::make_shared<int>(0)) {}

// The order matters: the sink was given the raw SDL renderer, so it goes first, and an offscreen
// renderer draws into target_, so that surface goes last.
Renderer::~Renderer() {
    sink_.reset();
    alive_.reset();  // textures learn that their renderer copies go with the renderer
    renderer_.reset();
    target_.reset();
}

namespace {
// True when an OpenGL renderer runs on Mesa's software rasteriser (Xvfb, no GPU): SDL's own
// software renderer then draws the same for a fifth of the memory.
bool on_software_gl(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    // The prefix test also takes in names such as "opengles2"; for any other driver there is no
    // OpenGL to ask.
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!get_string) return false;
    constexpr unsigned int GL_RENDERER_NAME = 0x1F01;
    const unsigned char* name = get_string(GL_RENDERER_NAME);
    if (!name) return false;
    const std::string text(reinterpret_cast<const char*>(name));
    return text.find("llvmpipe") != std::string::npos || text.find("softpipe") != std::string::npos ||
           text.find("swrast") != std::string::npos;
}

// Either the caller's flag or the environment variable is enough; the variable cannot turn a
// caller's request off.
bool software_requested(bool software) {
    const char* env = std::getenv("EG_RENDERER");
    return software || (env && std::strcmp(env, "software") == 0);
}

// A Linux desktop without a DRM device has no graphics hardware: OpenGL would only load Mesa's
// rasteriser (about 90 MB) to do what the software renderer does in 18.
bool without_gpu() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__) && !defined(__ANDROID__)
    // Passing an error code keeps a failed lookup from throwing.
    std::error_code ec;
    return !std::filesystem::exists("/dev/dri", ec);
#else
    return false;
#endif
}
}  // namespace

// A headless display gets an offscreen renderer of the window's size. Otherwise an accelerated
// renderer is tried first, unless software was asked for or is all that can work, and the software
// one is the fallback. Null means that none could be started, with the reason logged.
std::unique_ptr<Renderer> Renderer::create(DisplayServer& display, bool software) {
    if (display.is_headless()) {
        auto r = create_offscreen(display.window_get_size());
        if (r) r->display_ = &display;
        return r;
    }
    std::unique_ptr<Renderer> r(new Renderer());
    r->display_ = &display;
    SDL_Window* window = display.get_window();
    SDL_Renderer* sdl = nullptr;
    // Windows of the dummy and offscreen drivers have only a software surface.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool surface_only = driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0);
    if (!software_requested(software) && !surface_only && !without_gpu()) {
        sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!sdl) log_warning(std::string("Renderer: no accelerated renderer (") + SDL_GetError() + "), using software");
        if (sdl && on_software_gl(sdl)) {
            // The window must be free of this renderer before the software one is created on it
            // below.
            SDL_DestroyRenderer(sdl);
            sdl = nullptr;
        }
    }
    if (!sdl) {
        // The software renderer draws into the window's surface; keep SDL from putting an
        // OpenGL context under that surface.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!sdl) {
        log_error(std::string("Renderer: cannot start a renderer: ") + SDL_GetError());
        return nullptr;
    }
    r->renderer_.reset(sdl);
    r->base_size_ = display.window_get_size();
    if (!r->init_renderer()) return nullptr;
    return r;
}

// Needs no DisplayServer, so display_ is left for create() to fill in. The surface is handed to
// target_ before the renderer is made, so an early return frees it.
std::unique_ptr<Renderer> Renderer::create_offscreen(Vector2i size) {
    if (size.x < 1 || size.y < 1) {
        log_error("Renderer: invalid offscreen size " + std::to_string(size.x) + "x" + std::to_string(size.y));
        return nullptr;
    }
    std::unique_ptr<Renderer> r(new Renderer());
    // ARGB8888, as the textures: SDL's software blitters are several times faster into it than
    // into RGBA32. Reading the frame back converts to RGBA.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        log_error(std::string("Renderer: cannot allocate the offscreen picture: ") + SDL_GetError());
        return nullptr;
    }
    r->target_.reset(s);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(s);
    if (!sdl) {
        log_error(std::string("Renderer: cannot start the software renderer: ") + SDL_GetError());
        return nullptr;
    }
    r->renderer_.reset(sdl);
    r->base_size_ = size;
    if (!r->init_renderer()) return nullptr;
    return r;
}

bool Renderer::init_renderer() {
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
    // Set before the sink, which takes its pixel snapping and quad copying from it. With a
    // software renderer the pixels stay in memory after present(), so capture() can read them
    // without drawing again.
    keeps_frame_after_present_ = target_ != nullptr || get_driver_name() == "software";
    sink_ = std::make_unique<BatchSink>(renderer_.get(), alive_);
    sink_->set_snap_to_pixels(keeps_frame_after_present_);  // the software renderers
    sink_->set_copy_quads(keeps_frame_after_present_);
    set_base_size(base_size_);
    return true;
}

// A size below 1 is refused and the old one stays. Otherwise the viewport takes the new size and
// SDL scales it to the output: a base of 640x360 on a 1280x720 window draws at twice the size.
void Renderer::set_base_size(Vector2i size) {
    if (size.x < 1 || size.y < 1) {
        log_warning("Renderer: refused base size " + std::to_string(size.x) + "x" + std::to_string(size.y));
        return;
    }
    base_size_ = size;
    viewport_.set_size(size.to_float());
    const Vector2i out = get_output_size();
    // Remembered so that draw_frame() can notice a resized window and set the scaling again.
    output_size_ = out;
    if (out == size) SDL_RenderSetLogicalSize(renderer_.get(), 0, 0);  // one unit per pixel, no scaling
    else SDL_RenderSetLogicalSize(renderer_.get(), size.x, size.y);
}

// Counts the copies of every renderer in the process, not just this one.
uint64_t Renderer::get_texture_memory_bytes() { return detail::uploaded_texture_bytes().load(); }

// Exact for an offscreen surface: 640x360 with a pitch of 2560 is 921600 bytes. A software window
// is reckoned at 4 bytes a pixel, and other drivers give nullopt.
std::optional<uint64_t> Renderer::get_render_buffer_bytes() const {
    if (target_) return static_cast<uint64_t>(target_->pitch) * static_cast<uint64_t>(target_->h);
    if (!renderer_ || get_driver_name() != "software") return std::nullopt;
    const Vector2i out = get_output_size();
    return static_cast<uint64_t>(out.x) * static_cast<uint64_t>(out.y) * 4;
}

Vector2i Renderer::get_output_size() const {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    return Vector2i(w, h);
}

namespace {
// Walks the whole tree, parents before children, so that cameras already in it when the viewport
// is attached are made known to it.
void register_cameras(Node& node, Viewport& vp) {
    if (auto* cam = dynamic_cast<Camera2D*>(&node)) vp.camera_entered(*cam);
    for (int i = 0; i < node.get_child_count(); ++i) register_cameras(*node.get_child(i), vp);
}
}  // namespace

void Renderer::attach(SceneTree& tree) {
    tree.set_service<Renderer>(this);
    tree.set_service<Viewport>(&viewport_);
    register_cameras(tree.get_root(), viewport_);
}

// Clears a service only if it still points here, so a renderer attached later keeps its place.
// Dropping last_tree_ stops capture() from redrawing a tree that may be gone.
void Renderer::detach(SceneTree& tree) {
    if (last_tree_ == &tree) last_tree_ = nullptr;
    if (tree.get_service<Renderer>() == this) tree.set_service<Renderer>(nullptr);
    if (tree.get_service<Viewport>() == &viewport_) tree.set_service<Viewport>(nullptr);
}

void Renderer::draw_frame(SceneTree& tree) {
    last_tree_ = &tree;
    presented_ = false;
    SDL_Renderer* r = renderer_.get();
    // The window may have changed size (or screen): keep the base resolution filling it.
    if (get_output_size() != output_size_) set_base_size(base_size_);
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawColor(r, Color::to8(clear_color_.r), Color::to8(clear_color_.g), Color::to8(clear_color_.b), 255);
    SDL_RenderClear(r);
    sink_->reset_counters();
    CanvasPassStats pass = draw_canvas(tree.get_root(), viewport_, *sink_);
    // Sends what is still batched; it must come before the counters are read, or the last batch
    // would be missing from both the frame and the stats.
    sink_->flush();
    SDL_RenderSetClipRect(r, nullptr);
    stats_.items_drawn = pass.items_drawn;
    stats_.items_culled = pass.items_culled;
    stats_.draw_calls = sink_->draw_calls;
    stats_.triangles = sink_->triangles;
    stats_.copies = sink_->copies;
    stats_.fills = sink_->fills;
}

// Makes the renderer's copy of a texture ahead of its first draw; false if there is none to be
// had.
bool Renderer::upload(const Texture2D& texture) {
    return texture.gpu_texture(renderer_.get(), alive_) != nullptr;
}

void Renderer::set_quads_as_copies(bool copies) {
    sink_->set_copy_quads(copies);
}

bool Renderer::is_drawing_quads_as_copies() const {
    return sink_->get_copy_quads();
}

// An offscreen frame is already in target_, so there it just marks the frame as presented.
void Renderer::present() {
    if (!target_) SDL_RenderPresent(renderer_.get());
    presented_ = true;
}

Ref<Texture2D> Renderer::capture() {
    // After present() an accelerated driver's back buffer is undefined, so the last tree is drawn
    // again, in its present state. draw_frame() clears presented_, so a second capture in a row
    // does not redraw.
    if (presented_ && !keeps_frame_after_present_ && last_tree_) draw_frame(*last_tree_);
    const Vector2i size = get_output_size();
    auto texture = Texture2D::create(size.x, size.y);
    if (!texture) return nullptr;
    SDL_Surface* s = texture->get_surface();
    // Read in output pixels, whatever the logical scaling.
    int lw = 0, lh = 0;
    SDL_RenderGetLogicalSize(renderer_.get(), &lw, &lh);
    if (lw > 0) SDL_RenderSetLogicalSize(renderer_.get(), 0, 0);
    SDL_RenderSetViewport(renderer_.get(), nullptr);
    const int rc = SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch);
    // Restored before the result is checked, so a failed read leaves the scaling as it was.
    if (lw > 0) SDL_RenderSetLogicalSize(renderer_.get(), lw, lh);
    if (rc != 0) {
        log_error(std::string("Renderer: cannot read the frame: ") + SDL_GetError());
        return nullptr;
    }
    // The pixels were written straight into the surface, so the texture has to be told that they
    // changed.
    texture->mark_dirty();
    return texture;
}

bool Renderer::save_png(const std::string& path) {
    Ref<Texture2D> frame = capture();
    if (!frame) return false;
    Result<bool> written = detail::write_png(*frame->get_surface(), path);
    if (!written) {
        log_error("Renderer: cannot save screenshot '" + path + "': " + written.reason());
        return false;
    }
    return true;
}

// Empty without a renderer or when SDL cannot tell, so a comparison with "software" is then false.
std::string Renderer::get_driver_name() const {
    SDL_RendererInfo info;
    if (renderer_ && SDL_GetRendererInfo(renderer_.get(), &info) == 0 && info.name) return info.name;
    return {};
}

}  // namespace eg
