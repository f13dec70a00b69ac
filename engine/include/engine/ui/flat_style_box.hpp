// A flat style box resource: fill colour, border, per-corner radius and an optional drop
// shadow. Named FlatStyleBox because the drawing module's plain StyleBoxFlat is the data it draws.
#pragma once

#include "engine/render/canvas_drawer.hpp"
#include "engine/ui/style_box.hpp"

namespace eg {

class FlatStyleBox : public StyleBox {
    EG_CLASS(FlatStyleBox, StyleBox)
public:
    // The fill, border and corners, as the drawer takes them.
    StyleBoxFlat& style() { return style_; }
    const StyleBoxFlat& style() const { return style_; }

    Color get_bg_color() const { return style_.bg_color; }
    void set_bg_color(Color color) { style_.bg_color = color; }
    bool get_draw_center() const { return style_.draw_center; }
    void set_draw_center(bool draw) { style_.draw_center = draw; }
    Color get_border_color() const { return style_.border_color; }
    void set_border_color(Color color) { style_.border_color = color; }
    // All four border widths at once, in pixels (reads the left one).
    float get_border_width() const { return style_.border_width_left; }
    void set_border_width(float pixels) { style_.set_border_width_all(pixels); }
    // All four corner radii at once, in pixels (reads the top-left one).
    float get_corner_radius() const { return style_.corner_radius_top_left; }
    void set_corner_radius(float pixels) { style_.set_corner_radius_all(pixels); }
    // Shadow under the box: colour, spread in pixels (0: none) and offset.
    Color get_shadow_color() const { return shadow_color_; }
    void set_shadow_color(Color color) { shadow_color_ = color; }
    float get_shadow_size() const { return shadow_size_; }
    void set_shadow_size(float pixels) { shadow_size_ = pixels; }
    Vector2 get_shadow_offset() const { return shadow_offset_; }
    void set_shadow_offset(Vector2 offset) { shadow_offset_ = offset; }

    // Draws the shadow (when it has a size), then the fill and the border.
    void draw(CanvasDrawer& drawer, const Rect2& rect) const override;

protected:
    // The border width of that side.
    float get_default_margin(Side side) const override;

private:
    StyleBoxFlat style_;
    Color shadow_color_{0.0f, 0.0f, 0.0f, 0.6f};
    float shadow_size_ = 0.0f;
    Vector2 shadow_offset_;
};

}  // namespace eg
