/*
 * Fills the control's own rectangle, from its local origin to its current size, with a single
 * colour.
 */
#include "engine/ui/color_rect.hpp"

#include "engine/core/class_db.hpp"
#include "engine/render/canvas_drawer.hpp"

namespace eg {

EG_REGISTER_CLASS(ColorRect) {
    b.property("color", &ColorRect::get_color, &ColorRect::set_color);
}

void ColorRect::_draw(CanvasDrawer& drawer) {
    drawer.draw_rect(Rect2(Vector2(), get_size()), color_);
}

}  // namespace eg
