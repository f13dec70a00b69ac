// The window and the screen: the physical screen size, the window (opened at a given size,
// portrait by default, high-density aware), and the mouse cursor. Headless runs have no
// window; the "screen" is then the requested size.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.hpp"

struct SDL_Window;

namespace eg {

// How to open the display.
struct DisplayOptions {
    bool headless = false;             // no window at all (tests, automation)
    Vector2i window_size{375, 812};    // window size in screen points; portrait by default
    bool fit_to_screen = false;        // open at the physical screen's usable size instead
    std::string title = "Element Garden";
    bool resizable = false;
    // The desktop's id of the window (X11's WM_CLASS, Wayland's app id), which its launcher
    // names as StartupWMClass; empty: SDL's default, the executable's name.
    std::string app_id;
    // File path of a PNG shown as the window's icon (title bar, task switcher); empty: none.
    std::string icon_path;
};

class DisplayServer {
public:
    // Starts SDL's video and opens the window (unless headless); null with an error line when
    // the video system or the window cannot start, or when there is no display to show it on
    // (no X server or Wayland, unless SDL_VIDEODRIVER names a driver, e.g. dummy in tests).
    static std::unique_ptr<DisplayServer> create(const DisplayOptions& options);
    ~DisplayServer();
    DisplayServer(const DisplayServer&) = delete;
    DisplayServer& operator=(const DisplayServer&) = delete;

    bool is_headless() const { return window_ == nullptr; }
    // The physical screen's size in pixels (the desktop mode); the window size when headless.
    Vector2i screen_get_size() const;
    // The part of the screen not taken by task bars, in pixels.
    Rect2 screen_get_usable_rect() const;
    // Drawable pixels per window point (2 on a high-density screen, else 1).
    float screen_get_scale() const;

    // The window's size in screen points; the headless size without a window.
    Vector2i window_get_size() const;
    // Resizes the window (or the headless size); sizes below 1 are refused with a warning.
    void window_set_size(Vector2i size);
    // The window's size in drawable pixels (larger than the size on high-density screens).
    Vector2i window_get_drawable_size() const;
    void window_set_title(const std::string& title);
    // Shows the PNG at `png_path` as the window's icon; a warning (and the desktop's own icon)
    // when it does not decode. Nothing when headless.
    void window_set_icon(const std::string& png_path);
    // The platform's ids of the open windows: the one window's, or none when headless.
    std::vector<uint32_t> get_window_ids() const;

    // Shows or hides the mouse cursor over the window.
    void mouse_set_visible(bool visible);
    bool mouse_is_visible() const { return mouse_visible_; }

    // The SDL window, or null when headless. Owned by this object.
    SDL_Window* get_window() const { return window_.get(); }

private:
    DisplayServer() = default;
    struct WindowDeleter {
        void operator()(SDL_Window* w) const;
    };
    std::unique_ptr<SDL_Window, WindowDeleter> window_;
    Vector2i headless_size_{375, 812};
    bool mouse_visible_ = true;
    bool video_started_ = false;
};

}  // namespace eg
