// The 2D viewport as a service of the scene tree: its size in layout units (one unit is one
// screen pixel), the current camera, and the transform between the world and the screen.
// One current Camera2D at a time; when it is disabled or leaves, the first remaining enabled
// camera in tree order takes over.
#pragma once

#include <vector>

#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace eg {

class Camera2D;
class SceneTree;

class Viewport {
public:
    Viewport() = default;
    Viewport(const Viewport&) = delete;
    Viewport& operator=(const Viewport&) = delete;

    // Size of the 2D content in pixels (the base resolution).
    Vector2 get_size() const { return size_; }
    void set_size(Vector2 size) { size_ = size; }
    // (0, 0, width, height).
    Rect2 get_visible_rect() const { return Rect2(Vector2(), size_); }

    // The current camera, or null when none is enabled.
    Camera2D* get_camera() const;
    // World to screen: the current camera's view, identity without a camera.
    Transform2D get_canvas_transform() const;
    // Screen pixel to world position, and back.
    Vector2 screen_to_world(Vector2 screen) const;
    Vector2 world_to_screen(Vector2 world) const;

    // The last pointer position on the screen (pixels), kept by the input layer's feed.
    Vector2 get_mouse_position() const { return mouse_; }
    void set_mouse_position(Vector2 screen) { mouse_ = screen; }

    // Internal, for Camera2D: registration and the current-camera rule.
    void camera_entered(Camera2D& camera);
    void camera_exited(Camera2D& camera);
    void camera_enabled_changed(Camera2D& camera);
    // Makes `camera` current (it must be registered and enabled; else refused with a warning).
    void make_current(Camera2D& camera);

private:
    Vector2 size_{375.0f, 812.0f};
    Vector2 mouse_;
    std::vector<WeakHandle<Camera2D>> cameras_;
    WeakHandle<Camera2D> current_;

    void pick_fallback();
};

}  // namespace eg
