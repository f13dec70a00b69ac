/*
 * Fills the control's whole area with the theme's "panel" style box, or draws nothing without one.
 */
#include "engine/ui/panel.hpp"

#include "engine/core/class_db.hpp"
#include "engine/render/canvas_drawer.hpp"

namespace eg {

EG_REGISTER_CLASS(Panel) {}

void Panel::_draw(CanvasDrawer& drawer) {
    if (Ref<StyleBox> style = get_theme_stylebox("panel")) style->draw(drawer, Rect2(Vector2(), get_size()));
}

}  // namespace eg
