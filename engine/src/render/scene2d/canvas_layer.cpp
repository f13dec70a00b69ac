/*
 * Exposes a canvas layer's order, visibility and transform settings as properties, and signals
 * when its visibility changes.
 */
#include "engine/render/canvas_layer.hpp"

#include "engine/core/class_db.hpp"

namespace eg {

EG_REGISTER_CLASS(CanvasLayer) {
    b.property("layer", &CanvasLayer::get_layer, &CanvasLayer::set_layer);
    b.property("visible", &CanvasLayer::is_visible, &CanvasLayer::set_visible);
    b.property("offset", &CanvasLayer::get_offset, &CanvasLayer::set_offset);
    b.property("rotation", &CanvasLayer::get_rotation, &CanvasLayer::set_rotation);
    b.property("scale", &CanvasLayer::get_scale, &CanvasLayer::set_scale);
    b.property("follow_viewport_enabled", &CanvasLayer::is_following_viewport, &CanvasLayer::set_follow_viewport);
    b.method("show", &CanvasLayer::show);
    b.method("hide", &CanvasLayer::hide);
    b.signal("visibility_changed");
}

// Setting the same value is silent. Listeners run after the flag is stored; items on the layer are
// not notified from here.
void CanvasLayer::set_visible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    visibility_changed.emit();
}

}  // namespace eg
