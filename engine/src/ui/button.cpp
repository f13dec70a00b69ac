/*
 * Draws a button's background, icon and text from theme entries picked by its draw state, and
 * computes the minimum size that fits them. Measuring and drawing share the same rules: the icon
 * takes the content height, keeps its proportions and sits left of the text, with a themed gap
 * between. Setters that affect the measurements ask for a new minimum size.
 */
#include "engine/ui/button.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/class_db.hpp"
#include "engine/render/canvas_drawer.hpp"

namespace eg {

EG_REGISTER_CLASS(Button) {
    b.property("text", &Button::get_text, &Button::set_text);
    b.property("flat", &Button::is_flat, &Button::set_flat);
    b.property("alignment", &Button::get_text_alignment, &Button::set_text_alignment);
    b.property("icon", &Button::get_icon, &Button::set_icon);
    b.property("icon_region", &Button::get_icon_region, &Button::set_icon_region);
}

namespace {
// The icon's part of its texture: the region, or the whole texture when the region is empty.
Rect2 icon_source(const Texture2D& icon, Rect2 region) {
    // A region with either side zero or negative counts as empty, which also keeps a zero height
    // out of the callers' divisions.
    return region.size.x > 0.0f && region.size.y > 0.0f ? region : Rect2(Vector2(), icon.get_size());
}
}  // namespace

void Button::set_text(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    update_minimum_size();
}

void Button::set_icon(Ref<Texture2D> icon) {
    if (icon == icon_) return;
    icon_ = std::move(icon);
    update_minimum_size();
    queue_redraw();
}

void Button::set_icon_region(Rect2 region) {
    icon_region_ = region;
    update_minimum_size();
    queue_redraw();
}

Ref<StyleBox> Button::get_current_style() const {
    const char* name = "normal";
    switch (get_draw_mode()) {
        case DrawMode::Normal: name = "normal"; break;
        case DrawMode::Pressed:
        case DrawMode::HoverPressed: name = "pressed"; break;
        case DrawMode::Hover: name = "hover"; break;
        case DrawMode::Disabled: name = "disabled"; break;
    }
    Ref<StyleBox> style = get_theme_stylebox(name);
    // A theme without a box for this state falls back to the normal one; the result can still be
    // null, and callers check for that.
    return style ? style : get_theme_stylebox("normal");
}

Vector2 Button::get_minimum_size() const {
    Vector2 out;
    if (Ref<Font> font = get_theme_font("font")) {
        const int size = get_theme_font_size("font_size");
        // Rounded up so that a fractional text width is not cut short by the layout.
        out = Vector2(std::ceil(font->get_string_size(text_, size).x), std::ceil(font->get_height(size)));
    }
    // Measured with the normal box whatever the state, so hovering or pressing does not change the
    // minimum size.
    const Ref<StyleBox> style = get_theme_stylebox("normal");
    const Vector2 margins = style ? style->get_minimum_size() : Vector2();
    if (icon_ && icon_->get_height() > 0) {
        // The icon is as tall as the content: the text's line, or more where the custom
        // minimum height makes the button taller.
        const float h = std::max(out.y, get_custom_minimum_size().y - margins.y);
        const Rect2 src = icon_source(*icon_, icon_region_);
        out.x += std::floor(h * src.size.x / src.size.y) + static_cast<float>(get_theme_constant("h_separation"));
    }
    return out + margins;
}

void Button::_draw(CanvasDrawer& drawer) {
    const Rect2 rect(Vector2(), get_size());
    Ref<StyleBox> style = get_current_style();
    // A flat button skips the background but still takes its content margins from the style, so
    // the text does not move when `flat_` changes.
    if (style && !flat_) style->draw(drawer, rect);
    Rect2 content = style ? style->get_content_rect(rect) : rect;
    if (icon_ && icon_->get_width() > 0 && icon_->get_height() > 0 && content.size.y > 0.0f) {
        const Rect2 src = icon_source(*icon_, icon_region_);
        // This is the actual height, so a button laid out taller than its minimum gets a larger
        // icon than the one measured.
        const float h = content.size.y;
        const float w = std::floor(h * src.size.x / src.size.y);
        drawer.draw_texture_rect_region(icon_, Rect2(content.position, Vector2(w, h)), src);
        // Capped at the room available: 30 units of content with an icon and gap of 44 use up 30,
        // leaving the text a width of zero and not a negative one.
        const float used = std::min(content.size.x, w + static_cast<float>(get_theme_constant("h_separation")));
        content.position.x += used;
        content.size.x -= used;
    }
    Ref<Font> font = get_theme_font("font");
    if (!font || text_.empty()) return;
    const char* color_name = "font_color";
    switch (get_draw_mode()) {
        case DrawMode::Normal: break;
        case DrawMode::Pressed:
        case DrawMode::HoverPressed: color_name = "font_pressed_color"; break;
        case DrawMode::Hover: color_name = "font_hover_color"; break;
        case DrawMode::Disabled: color_name = "font_disabled_color"; break;
    }
    const Color color = get_theme_color(color_name);
    const int size = get_theme_font_size("font_size");
    const float w = font->get_string_size(text_, size).x;
    float x = content.position.x;
    // Text wider than its room gives a negative shift and hangs over both sides: room 50 and width
    // 80 move it 15 to the left.
    if (alignment_ == TextAlignment::Center) x += std::floor((content.size.x - w) * 0.5f);
    if (alignment_ == TextAlignment::Right) x = content.end().x - w;
    // The ascent moves from the top of the line to its baseline: content height 40, line height 20
    // and ascent 15 put y at 10 + 15 = 25 below the content's top.
    const float y = content.position.y + std::floor((content.size.y - font->get_height(size)) * 0.5f) + font->get_ascent(size);
    drawer.draw_string(font, Vector2(x, y), text_, size, color);
}

}  // namespace eg
