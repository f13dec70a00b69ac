/*
 * Works out what a 2D item takes from its ancestors: visibility, tint, z index, texture filter and
 * transform. The getters walk up the parents on each call and cache nothing here, while visibility
 * changes are pushed down to the children as signals. An ancestor that is not a CanvasItem ends
 * the item chain, but the searches for a CanvasLayer go on past it.
 */
#include "engine/render/canvas_item.hpp"

#include <algorithm>

#include "engine/core/class_db.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/render/canvas_layer.hpp"
#include "engine/render/viewport.hpp"

namespace eg {

EG_REGISTER_CLASS(CanvasItem) {
    b.property("visible", &CanvasItem::is_visible, &CanvasItem::set_visible);
    b.property("modulate", &CanvasItem::get_modulate, &CanvasItem::set_modulate);
    b.property("self_modulate", &CanvasItem::get_self_modulate, &CanvasItem::set_self_modulate);
    b.property("z_index", &CanvasItem::get_z_index, &CanvasItem::set_z_index);
    b.property("z_as_relative", &CanvasItem::is_z_relative, &CanvasItem::set_z_as_relative);
    b.property("top_level", &CanvasItem::is_set_as_top_level, &CanvasItem::set_as_top_level);
    b.property("texture_filter", &CanvasItem::get_texture_filter, &CanvasItem::set_texture_filter);
    b.method("show", &CanvasItem::show);
    b.method("hide", &CanvasItem::hide);
    b.method("is_visible_in_tree", &CanvasItem::is_visible_in_tree);
    b.method("queue_redraw", &CanvasItem::queue_redraw);
    b.method("get_global_modulate", &CanvasItem::get_global_modulate);
    b.signal("visibility_changed").signal("draw").signal("hidden");
}

CanvasItem::CanvasItem() = default;
CanvasItem::~CanvasItem() = default;

CanvasItem* CanvasItem::get_parent_item() const {
    return object_cast<CanvasItem>(get_parent());
}

// The flag is stored before any callback or signal, so listeners read the new state. hidden is
// emitted for this item alone; descendants get visibility_changed.
void CanvasItem::set_visible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    on_visibility_changed();
    visibility_changed.emit();
    if (!visible_) hidden.emit();
    for (Node* child : get_children())
        if (auto* item = object_cast<CanvasItem>(child)) item->propagate_visibility_changed();
}

void CanvasItem::propagate_visibility_changed() {
    if (!visible_) return;  // its own state did not change for anyone below
    on_visibility_changed();
    visibility_changed.emit();
    for (Node* child : get_children())
        if (auto* item = object_cast<CanvasItem>(child)) item->propagate_visibility_changed();
}

// Two walks are needed: the first covers the unbroken chain of item parents, the second looks
// through all node types for the nearest layer, and only that layer's flag counts.
bool CanvasItem::is_visible_in_tree() const {
    if (!is_inside_tree()) return false;
    for (const CanvasItem* item = this; item; item = item->get_parent_item())
        if (!item->visible_) return false;
    // A hidden canvas layer hides everything on it.
    for (const Node* n = get_parent(); n; n = n->get_parent())
        if (auto* layer = object_cast<const CanvasLayer>(n)) return layer->is_visible();
    return true;
}

void CanvasItem::set_modulate(Color color) {
    modulate_ = color;
}

void CanvasItem::set_self_modulate(Color color) {
    self_modulate_ = color;
}

// self_modulate_ is left out, so a caller that wants the item's final tint must apply it
// separately.
Color CanvasItem::get_global_modulate() const {
    Color c = modulate_;
    for (const CanvasItem* p = get_parent_item(); p; p = p->get_parent_item()) c = p->modulate_ * c;
    return c;
}

void CanvasItem::set_z_index(int z) {
    z_index_ = std::clamp(z, Z_MIN, Z_MAX);
}

// Each item's own relative flag decides whether its parent's index is added. With 5 under 10 under
// 20, all relative, the sum is 35; if the middle one is absolute it is 15. Only the final sum is
// clamped.
int CanvasItem::get_effective_z_index() const {
    int z = z_index_;
    const CanvasItem* item = this;
    while (item->z_as_relative_) {
        item = item->get_parent_item();
        if (!item) break;
        z += item->z_index_;
    }
    return std::clamp(z, Z_MIN, Z_MAX);
}

// The nearest explicit setting wins. Inherit comes back when the whole chain inherits, so the
// caller has to settle on a filter then.
TextureFilter CanvasItem::get_effective_texture_filter() const {
    for (const CanvasItem* item = this; item; item = item->get_parent_item())
        if (item->texture_filter_ != TextureFilter::Inherit) return item->texture_filter_;
    return TextureFilter::Inherit;
}

// A top-level item ignores its parent here. The camera and layer are not included;
// get_global_transform_with_canvas adds them.
Transform2D CanvasItem::get_global_transform() const {
    const CanvasItem* parent = top_level_ ? nullptr : get_parent_item();
    return parent ? parent->get_global_transform() * get_transform() : get_transform();
}

Transform2D CanvasItem::get_canvas_transform() const {
    for (const Node* n = get_parent(); n; n = n->get_parent()) {
        if (auto* layer = object_cast<const CanvasLayer>(n)) {
            // A layer that does not follow the viewport stays fixed on screen, as the camera's
            // transform is skipped. A following one applies the camera first and then its own
            // transform.
            if (!layer->is_following_viewport()) return layer->get_transform();
            Viewport* vp = get_viewport();
            return layer->get_transform() * (vp ? vp->get_canvas_transform() : Transform2D());
        }
    }
    Viewport* vp = get_viewport();
    return vp ? vp->get_canvas_transform() : Transform2D();
}

Transform2D CanvasItem::get_global_transform_with_canvas() const {
    return get_canvas_transform() * get_global_transform();
}

Viewport* CanvasItem::get_viewport() const {
    return get_tree() ? get_tree()->get_service<Viewport>() : nullptr;
}

void CanvasItem::run_draw(CanvasDrawer& drawer) {
    // Cleared before drawing, so a flag set again during _draw or by a draw listener survives.
    redraw_queued_ = false;
    _draw(drawer);
    draw.emit();
}

}  // namespace eg
