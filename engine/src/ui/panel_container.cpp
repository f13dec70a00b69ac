/*
 * Draws a "panel" style box behind its children and fits each of them into the content rectangle
 * the box leaves, so the minimum size is the largest child's on each axis plus the box's own.
 */
#include "engine/ui/panel_container.hpp"

#include <algorithm>

#include "engine/core/class_db.hpp"
#include "engine/render/canvas_drawer.hpp"

namespace eg {

EG_REGISTER_CLASS(PanelContainer) {}

PanelContainer::PanelContainer() {
    set_mouse_filter(MouseFilter::Stop);
}

Vector2 PanelContainer::get_minimum_size() const {
    Vector2 out;
    for (Control* c : get_sortable_children()) {
        const Vector2 m = c->get_combined_minimum_size();
        out = Vector2(std::max(out.x, m.x), std::max(out.y, m.y));
    }
    if (Ref<StyleBox> style = get_theme_stylebox("panel")) out += style->get_minimum_size();
    return out;
}

void PanelContainer::sort() {
    Rect2 inner(Vector2(), get_size());
    // Without a style box the children get the whole area.
    if (Ref<StyleBox> style = get_theme_stylebox("panel")) inner = style->get_content_rect(inner);
    for (Control* c : get_sortable_children()) fit_child_in_rect(*c, inner);
}

void PanelContainer::_draw(CanvasDrawer& drawer) {
    if (Ref<StyleBox> style = get_theme_stylebox("panel")) style->draw(drawer, Rect2(Vector2(), get_size()));
}

}  // namespace eg
