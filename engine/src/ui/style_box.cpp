/*
 * Gives a box its content margins and derives from them the minimum size and the rectangle left
 * for content. The base draws nothing.
 */
#include "engine/ui/style_box.hpp"

#include <algorithm>

#include "engine/core/class_db.hpp"

namespace eg {

EG_REGISTER_CLASS(StyleBox) {
    b.property("content_margin_left", &StyleBox::get_content_margin_left, &StyleBox::set_content_margin_left);
    b.property("content_margin_top", &StyleBox::get_content_margin_top, &StyleBox::set_content_margin_top);
    b.property("content_margin_right", &StyleBox::get_content_margin_right, &StyleBox::set_content_margin_right);
    b.property("content_margin_bottom", &StyleBox::get_content_margin_bottom, &StyleBox::set_content_margin_bottom);
}

EG_REGISTER_CLASS(EmptyStyleBox) {}

void StyleBox::set_content_margin_all(float pixels) {
    for (float& m : content_margin_) m = pixels;
}

// A negative margin means none is set, and the default for that side applies, raised to 0 if
// negative. A margin of 0 is a real setting and is kept.
float StyleBox::get_margin(Side side) const {
    const float m = content_margin_[static_cast<int>(side)];
    return m >= 0.0f ? m : std::max(0.0f, get_default_margin(side));
}

Vector2 StyleBox::get_minimum_size() const {
    return Vector2(get_margin(Side::Left) + get_margin(Side::Right), get_margin(Side::Top) + get_margin(Side::Bottom));
}

Rect2 StyleBox::get_content_rect(const Rect2& rect) const {
    const float l = get_margin(Side::Left), t = get_margin(Side::Top);
    // Size stops at 0 while the position still moves by the left and top margins: a width of 10
    // with 8 on both sides gives width 0 at offset 8.
    const Vector2 size(std::max(0.0f, rect.size.x - l - get_margin(Side::Right)),
                       std::max(0.0f, rect.size.y - t - get_margin(Side::Bottom)));
    return Rect2(rect.position + Vector2(l, t), size);
}

void StyleBox::draw(CanvasDrawer& /*drawer*/, const Rect2& /*rect*/) const {}

}  // namespace eg
