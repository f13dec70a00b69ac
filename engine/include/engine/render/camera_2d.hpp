// The view of the world: the screen shows the world around the camera's global position,
// magnified by `zoom` (2 shows things twice as large). Follows its parent as any Node2D.
// One current camera per viewport; canvas layers are not affected.
#pragma once

#include "engine/render/node_2d.hpp"

namespace eg {

class Camera2D : public Node2D {
    EG_CLASS(Camera2D, Node2D)
public:
    // Where the camera's position sits on the screen.
    enum class AnchorMode { FixedTopLeft = 0, DragCenter = 1 };

    // Magnification on each axis; components at or below 0 are refused (warning).
    Vector2 get_zoom() const { return zoom_; }
    void set_zoom(Vector2 zoom);
    // Extra screen-independent shift of the view, in world pixels.
    Vector2 get_offset() const { return offset_; }
    void set_offset(Vector2 offset) { offset_ = offset; }
    AnchorMode get_anchor_mode() const { return anchor_mode_; }
    void set_anchor_mode(AnchorMode mode) { anchor_mode_ = mode; }
    // A disabled camera is never current; disabling the current one hands the view to the
    // first remaining enabled camera.
    bool is_enabled() const { return enabled_; }
    void set_enabled(bool enabled);
    // World limits the view keeps inside (pixels); default unlimited.
    void set_limits(float left, float top, float right, float bottom);
    Rect2 get_limits() const { return Rect2(limit_left_, limit_top_, limit_right_ - limit_left_, limit_bottom_ - limit_top_); }

    // Makes this the viewport's current camera (enables it first).
    void make_current();
    // True when this is the viewport's current camera.
    bool is_current() const;
    // The world point at the screen's centre (or top-left for FixedTopLeft) after limits.
    Vector2 get_screen_center_position() const;
    // World to screen for a viewport of `viewport_size` pixels.
    Transform2D get_view_transform(Vector2 viewport_size) const;

    // Limits as single properties, for scene files.
    int get_limit_left() const { return static_cast<int>(limit_left_); }
    void set_limit_left(int v) { limit_left_ = static_cast<float>(v); }
    int get_limit_top() const { return static_cast<int>(limit_top_); }
    void set_limit_top(int v) { limit_top_ = static_cast<float>(v); }
    int get_limit_right() const { return static_cast<int>(limit_right_); }
    void set_limit_right(int v) { limit_right_ = static_cast<float>(v); }
    int get_limit_bottom() const { return static_cast<int>(limit_bottom_); }
    void set_limit_bottom(int v) { limit_bottom_ = static_cast<float>(v); }

protected:
    void on_enter_tree() override;
    void on_exit_tree() override;

private:
    Vector2 zoom_{1.0f, 1.0f};
    Vector2 offset_;
    AnchorMode anchor_mode_ = AnchorMode::DragCenter;
    bool enabled_ = true;
    float limit_left_ = -10000000.0f, limit_top_ = -10000000.0f;
    float limit_right_ = 10000000.0f, limit_bottom_ = 10000000.0f;
};

}  // namespace eg
