/*
 * Turns a camera's position, offset, zoom, anchor mode and limits into the transform that maps
 * world points to the screen. Which camera is in use is the Viewport's state: this class reports
 * entering, leaving and toggling, and is_current asks the viewport. get_view_transform builds on
 * get_screen_center_position, so limits are applied before zoom and anchor.
 */
#include "engine/render/camera_2d.hpp"

#include <algorithm>

#include "engine/core/class_db.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/render/viewport.hpp"

namespace eg {

EG_REGISTER_CLASS(Camera2D) {
    b.property("zoom", &Camera2D::get_zoom, &Camera2D::set_zoom);
    b.property("offset", &Camera2D::get_offset, &Camera2D::set_offset);
    b.property("anchor_mode", &Camera2D::get_anchor_mode, &Camera2D::set_anchor_mode);
    b.property("enabled", &Camera2D::is_enabled, &Camera2D::set_enabled);
    b.property("limit_left", &Camera2D::get_limit_left, &Camera2D::set_limit_left);
    b.property("limit_top", &Camera2D::get_limit_top, &Camera2D::set_limit_top);
    b.property("limit_right", &Camera2D::get_limit_right, &Camera2D::set_limit_right);
    b.property("limit_bottom", &Camera2D::get_limit_bottom, &Camera2D::set_limit_bottom);
    b.method("make_current", &Camera2D::make_current);
    b.method("is_current", &Camera2D::is_current);
}

void Camera2D::set_zoom(Vector2 zoom) {
    // get_screen_center_position divides by the zoom, so a zero here would break the view size. A
    // refused value leaves the old zoom in place.
    if (zoom.x <= 0.0f || zoom.y <= 0.0f) {
        log_warning("Camera2D: zoom must be above 0, got " + std::to_string(zoom.x) + ", " + std::to_string(zoom.y));
        return;
    }
    zoom_ = zoom;
}

void Camera2D::set_enabled(bool enabled) {
    if (enabled == enabled_) return;
    // Stored before the viewport is told, because camera_enabled_changed reads is_enabled.
    enabled_ = enabled;
    if (Viewport* vp = get_viewport()) vp->camera_enabled_changed(*this);
}

void Camera2D::set_limits(float left, float top, float right, float bottom) {
    limit_left_ = left;
    limit_top_ = top;
    limit_right_ = right;
    limit_bottom_ = bottom;
}

void Camera2D::make_current() {
    // Viewport::make_current refuses a disabled camera, so the flag goes first.
    enabled_ = true;
    if (Viewport* vp = get_viewport()) vp->make_current(*this);
}

bool Camera2D::is_current() const {
    Viewport* vp = get_viewport();
    return vp && vp->get_camera() == this;
}

void Camera2D::on_enter_tree() {
    Node2D::on_enter_tree();
    if (Viewport* vp = get_viewport()) vp->camera_entered(*this);
}

void Camera2D::on_exit_tree() {
    if (Viewport* vp = get_viewport()) vp->camera_exited(*this);
    Node2D::on_exit_tree();
}

// In DragCenter mode this is the middle of the view, otherwise its top left corner. With 800
// pixels at zoom 2, half is 200; limits 0 to 1000 and a centre of 100 give start 0 and a result of
// 200.
Vector2 Camera2D::get_screen_center_position() const {
    Vector2 center = get_global_position() + offset_;
    Viewport* vp = get_viewport();
    const Vector2 size = vp ? vp->get_size() : Vector2();
    const Vector2 half = size / zoom_ * 0.5f;
    // Keep the view inside the limits; a view wider than the limits is centred on them.
    auto clamp_axis = [](float c, float h, float lo, float hi, bool centered) {
        const float from = centered ? c - h : c;
        const float span = 2 * h;
        float start = from;
        if (hi - lo <= span) start = (lo + hi) * 0.5f - h;
        else start = std::clamp(from, lo, hi - span);
        return centered ? start + h : start;
    };
    const bool centered = anchor_mode_ == AnchorMode::DragCenter;
    center.x = clamp_axis(center.x, half.x, limit_left_, limit_right_, centered);
    center.y = clamp_axis(center.y, half.y, limit_top_, limit_bottom_, centered);
    return center;
}

Transform2D Camera2D::get_view_transform(Vector2 viewport_size) const {
    const Vector2 center = get_screen_center_position();
    const Vector2 anchor = anchor_mode_ == AnchorMode::DragCenter ? viewport_size * 0.5f : Vector2();
    // screen = (world - center) * zoom + anchor
    return Transform2D(Vector2(zoom_.x, 0), Vector2(0, zoom_.y), anchor - center * zoom_);
}

}  // namespace eg
