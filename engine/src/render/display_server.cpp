#include "engine/render/display_server.hpp"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "engine/core/log.hpp"
#include "render/picture_file.hpp"

namespace eg {

namespace {

constexpr const char* kNoDisplay =
    "No display: start the game from a desktop session, or run it with --headless.";

bool env_set(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

// SDL falls back to its invisible offscreen driver when no X server or Wayland compositor
// answers; a window there would be a game nobody can see.
bool is_invisible_driver(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

}  // namespace

void DisplayServer::WindowDeleter::operator()(SDL_Window* w) const {
    SDL_DestroyWindow(w);
}

std::unique_ptr<DisplayServer> DisplayServer::create(const DisplayOptions& options) {
    std::unique_ptr<DisplayServer> ds(new DisplayServer());
    ds->headless_size_ = options.window_size;
    if (options.headless) return ds;

    // An explicit SDL_VIDEODRIVER (dummy in tests, kmsdrm on a console) is taken as asked.
    const bool driver_chosen = env_set("SDL_VIDEODRIVER");
#ifdef __EMSCRIPTEN__
    const bool display_named = true;  // the page's canvas is always there
#else
    const bool display_named = env_set("DISPLAY") || env_set("WAYLAND_DISPLAY");
#endif
    if (!driver_chosen && !display_named) {
        log_error(kNoDisplay);
        return nullptr;
    }
    // SDL reads these from the environment as its video starts; a value set there wins.
    if (!options.app_id.empty()) {
        setenv("SDL_VIDEO_X11_WMCLASS", options.app_id.c_str(), 0);
        setenv("SDL_VIDEO_WAYLAND_WMCLASS", options.app_id.c_str(), 0);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log_error(std::string("DisplayServer: cannot start video: ") + SDL_GetError());
        return nullptr;
    }
    ds->video_started_ = true;
    if (!driver_chosen && is_invisible_driver(SDL_GetCurrentVideoDriver())) {
        log_error(kNoDisplay);
        return nullptr;
    }
    Vector2i size = options.window_size;
    if (options.fit_to_screen) {
        const Rect2 usable = ds->screen_get_usable_rect();
        if (usable.size.x >= 1 && usable.size.y >= 1)
            size = Vector2i(static_cast<int>(usable.size.x), static_cast<int>(usable.size.y));
    }
    if (size.x < 1 || size.y < 1) size = Vector2i(375, 812);
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    SDL_Window* w = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
    if (!w) {
        log_error(std::string("DisplayServer: cannot open a window: ") + SDL_GetError());
        return nullptr;
    }
    ds->window_.reset(w);
    ds->headless_size_ = size;
    if (!options.icon_path.empty()) ds->window_set_icon(options.icon_path);
    return ds;
}

void DisplayServer::window_set_icon(const std::string& png_path) {
    if (!window_) return;
    Result<detail::SurfacePtr> picture = detail::decode_picture(png_path);
    if (!picture) {
        log_warning("DisplayServer: the window keeps the desktop's own icon: '" + png_path + "': " + picture.reason() + ".");
        return;
    }
    SDL_SetWindowIcon(window_.get(), picture->get());  // SDL keeps its own copy
}

DisplayServer::~DisplayServer() {
    window_.reset();
    if (video_started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Vector2i DisplayServer::screen_get_size() const {
#ifdef __EMSCRIPTEN__
    // The page's screen is the part of the browser's window it is shown in, not the device's
    // whole screen, of which the browser's own bars take a part.
    if (window_) {
        const Rect2 page = screen_get_usable_rect();
        if (page.size.x >= 1 && page.size.y >= 1) return Vector2i(static_cast<int>(page.size.x), static_cast<int>(page.size.y));
    }
#endif
    SDL_DisplayMode mode;
    if (window_ && SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(window_.get()), &mode) == 0)
        return Vector2i(mode.w, mode.h);
    return headless_size_;
}

Rect2 DisplayServer::screen_get_usable_rect() const {
    SDL_Rect r;
    const int index = window_ ? SDL_GetWindowDisplayIndex(window_.get()) : 0;
    if (video_started_ && SDL_GetDisplayUsableBounds(index < 0 ? 0 : index, &r) == 0)
        return Rect2(static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w), static_cast<float>(r.h));
    return Rect2(Vector2(), headless_size_.to_float());
}

float DisplayServer::screen_get_scale() const {
    const Vector2i w = window_get_size(), d = window_get_drawable_size();
    return w.x > 0 ? static_cast<float>(d.x) / static_cast<float>(w.x) : 1.0f;
}

std::vector<uint32_t> DisplayServer::get_window_ids() const {
    if (!window_) return {};
    return {SDL_GetWindowID(window_.get())};
}

Vector2i DisplayServer::window_get_size() const {
    if (!window_) return headless_size_;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_.get(), &w, &h);
    return Vector2i(w, h);
}

void DisplayServer::window_set_size(Vector2i size) {
    if (size.x < 1 || size.y < 1) {
        log_warning("DisplayServer: refused window size " + std::to_string(size.x) + "x" + std::to_string(size.y));
        return;
    }
    headless_size_ = size;
    if (!window_) return;
    SDL_SetWindowSize(window_.get(), size.x, size.y);
    // A new size keeps the old top-left corner; centre it again so it stays on the screen.
    SDL_SetWindowPosition(window_.get(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

Vector2i DisplayServer::window_get_drawable_size() const {
    if (!window_) return headless_size_;
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window_.get(), &w, &h);
    return Vector2i(w, h);
}

void DisplayServer::window_set_title(const std::string& title) {
    if (window_) SDL_SetWindowTitle(window_.get(), title.c_str());
}

void DisplayServer::mouse_set_visible(bool visible) {
    mouse_visible_ = visible;
    if (video_started_) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace eg
