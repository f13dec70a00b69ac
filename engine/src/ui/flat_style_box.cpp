/*
 * Draws a box with optional border, rounded corners and a shadow beneath it. The box itself is
 * described by style_, whose border widths also serve as default margins, while the shadow has its
 * own fields and is put together as a second box on each draw.
 */
#include "engine/ui/flat_style_box.hpp"

#include "engine/core/class_db.hpp"

namespace eg {

EG_REGISTER_CLASS(FlatStyleBox) {
    b.property("bg_color", &FlatStyleBox::get_bg_color, &FlatStyleBox::set_bg_color);
    b.property("draw_center", &FlatStyleBox::get_draw_center, &FlatStyleBox::set_draw_center);
    b.property("border_color", &FlatStyleBox::get_border_color, &FlatStyleBox::set_border_color);
    b.property("border_width", &FlatStyleBox::get_border_width, &FlatStyleBox::set_border_width);
    b.property("corner_radius", &FlatStyleBox::get_corner_radius, &FlatStyleBox::set_corner_radius);
    b.property("shadow_color", &FlatStyleBox::get_shadow_color, &FlatStyleBox::set_shadow_color);
    b.property("shadow_size", &FlatStyleBox::get_shadow_size, &FlatStyleBox::set_shadow_size);
    b.property("shadow_offset", &FlatStyleBox::get_shadow_offset, &FlatStyleBox::set_shadow_offset);
}

float FlatStyleBox::get_default_margin(Side side) const {
    switch (side) {
        case Side::Left: return style_.border_width_left;
        case Side::Top: return style_.border_width_top;
        case Side::Right: return style_.border_width_right;
        case Side::Bottom: return style_.border_width_bottom;
    }
    return 0.0f;
}

void FlatStyleBox::draw(CanvasDrawer& drawer, const Rect2& rect) const {
    // A shadow needs both a size and some opacity; an offset alone draws none.
    if (shadow_size_ > 0.0f && shadow_color_.a > 0.0f) {
        StyleBoxFlat shadow;
        shadow.bg_color = shadow_color_;
        // Each radius grows with the shadow, so its outline keeps an even distance from the box:
        // radius 14 with size 6 gives 20.
        shadow.corner_radius_top_left = style_.corner_radius_top_left + shadow_size_;
        shadow.corner_radius_top_right = style_.corner_radius_top_right + shadow_size_;
        shadow.corner_radius_bottom_right = style_.corner_radius_bottom_right + shadow_size_;
        shadow.corner_radius_bottom_left = style_.corner_radius_bottom_left + shadow_size_;
        shadow.corner_detail = style_.corner_detail;
        // Grows by shadow_size_ on every side, then shifts. With size 6 and no offset, a 100x40
        // box at the origin gets a 112x52 shadow at (-6, -6).
        const Rect2 r(rect.position + shadow_offset_ - Vector2(shadow_size_, shadow_size_),
                      rect.size + Vector2(shadow_size_, shadow_size_) * 2.0f);
        drawer.draw_style_box(shadow, r);
    }
    // Drawn after the shadow so that it covers it.
    drawer.draw_style_box(style_, rect);
}

}  // namespace eg
