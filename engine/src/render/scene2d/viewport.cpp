/*
 * Decides which camera supplies the view and converts points between screen and world with it.
 * Cameras report their changes here; cameras_ and current_ hold weak handles, so neither keeps a
 * camera alive. Without an enabled current camera, a default transform is used.
 */
#include "engine/render/viewport.hpp"

#include <algorithm>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/render/camera_2d.hpp"

namespace eg {

namespace {
// True when `a` comes before `b` in a depth-first walk (each node before its children).
bool tree_order_before(const Node& a, const Node& b) {
    // Lists the child indices from the root down to the node. An ancestor's list is a prefix of
    // its descendant's and so compares as smaller: {0, 2} comes before {0, 2, 1}, and that before
    // {1}.
    auto chain = [](const Node& n) {
        std::vector<int> idx;
        for (const Node* p = &n; p->get_parent(); p = p->get_parent()) idx.push_back(p->get_index());
        std::reverse(idx.begin(), idx.end());
        return idx;
    };
    return chain(a) < chain(b);
}
}  // namespace

Camera2D* Viewport::get_camera() const {
    Camera2D* cam = current_.get();
    return cam && cam->is_enabled() ? cam : nullptr;
}

Transform2D Viewport::get_canvas_transform() const {
    Camera2D* cam = get_camera();
    return cam ? cam->get_view_transform(size_) : Transform2D();
}

Vector2 Viewport::screen_to_world(Vector2 screen) const {
    return get_canvas_transform().affine_inverse().xform(screen);
}

Vector2 Viewport::world_to_screen(Vector2 world) const {
    return get_canvas_transform().xform(world);
}

void Viewport::camera_entered(Camera2D& camera) {
    // Drops dead handles and any earlier entry for this camera, so it is listed once.
    cameras_.erase(std::remove_if(cameras_.begin(), cameras_.end(), [&](const auto& h) { return !h || h.get() == &camera; }),
                   cameras_.end());
    cameras_.push_back(WeakHandle<Camera2D>(&camera));
    if (camera.is_enabled() && !get_camera()) current_ = WeakHandle<Camera2D>(&camera);
}

void Viewport::camera_exited(Camera2D& camera) {
    // The leaving camera must be off the list before pick_fallback runs, or it could be chosen
    // again.
    cameras_.erase(std::remove_if(cameras_.begin(), cameras_.end(),
                                  [&](const auto& h) { return !h || h.get() == &camera; }),
                   cameras_.end());
    if (current_.get() == &camera) {
        current_.reset();
        pick_fallback();
    }
}

void Viewport::camera_enabled_changed(Camera2D& camera) {
    if (camera.is_enabled()) {
        // Enabling a camera does not displace one already in use.
        if (!get_camera()) current_ = WeakHandle<Camera2D>(&camera);
    } else if (current_.get() == &camera) {
        current_.reset();
        pick_fallback();
    }
}

void Viewport::make_current(Camera2D& camera) {
    // Only a camera that has entered and is enabled may take over; otherwise the current one
    // stays.
    const bool known = std::any_of(cameras_.begin(), cameras_.end(), [&](const auto& h) { return h.get() == &camera; });
    if (!known || !camera.is_enabled()) {
        log_warning("Camera2D: make_current on a camera outside this viewport's tree");
        return;
    }
    current_ = WeakHandle<Camera2D>(&camera);
}

void Viewport::pick_fallback() {
    // The first remaining enabled camera in tree order.
    Camera2D* best = nullptr;
    // cameras_ is in order of entry, so tree order has to be compared. If none qualifies, best
    // stays null and so does the current camera.
    for (const auto& h : cameras_) {
        Camera2D* cam = h.get();
        if (!cam || !cam->is_enabled() || !cam->is_inside_tree()) continue;
        if (!best || tree_order_before(*cam, *best)) best = cam;
    }
    current_ = WeakHandle<Camera2D>(best);
}

}  // namespace eg
