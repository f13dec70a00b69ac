#include "engine/ui/button.hpp"

#include <cmath>

#include "engine/core/class_db.hpp"
#include "engine/render/canvas_drawer.hpp"

namespace eg {

EG_REGISTER_CLASS(Button) {
    b.property("text", &Button::get_text, &Button::set_text);
    b.property("flat", &Button::is_flat, &Button::set_flat);
    b.property("alignment", &Button::get_text_alignment, &Button::set_text_alignment);
}

void Button::set_text(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    update_minimum_size();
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
    return style ? style : get_theme_stylebox("normal");
}

Vector2 Button::get_minimum_size() const {
    Vector2 out;
    if (Ref<Font> font = get_theme_font("font")) {
        const int size = get_theme_font_size("font_size");
        out = Vector2(std::ceil(font->get_string_size(text_, size).x), std::ceil(font->get_height(size)));
    }
    if (Ref<StyleBox> style = get_theme_stylebox("normal")) out += style->get_minimum_size();
    return out;
}

void Button::_draw(CanvasDrawer& drawer) {
    const Rect2 rect(Vector2(), get_size());
    Ref<StyleBox> style = get_current_style();
    if (style && !flat_) style->draw(drawer, rect);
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
    const Rect2 content = style ? style->get_content_rect(rect) : rect;
    const float w = font->get_string_size(text_, size).x;
    float x = content.position.x;
    if (alignment_ == TextAlignment::Center) x += std::floor((content.size.x - w) * 0.5f);
    if (alignment_ == TextAlignment::Right) x = content.end().x - w;
    const float y = content.position.y + std::floor((content.size.y - font->get_height(size)) * 0.5f) + font->get_ascent(size);
    drawer.draw_string(font, Vector2(x, y), text_, size, color);
}

}  // namespace eg
