// A button with text on a style box: the theme styles "normal", "hover", "pressed" and
// "disabled" and the colours "font_color", "font_hover_color", "font_pressed_color",
// "font_disabled_color" by state; `flat` draws no box. An optional icon stands at the left of
// the text, as tall as the content area, "h_separation" pixels before it.
#pragma once

#include <string>

#include "engine/render/texture.hpp"
#include "engine/ui/base_button.hpp"

namespace eg {

class Button : public BaseButton {
    EG_CLASS(Button, BaseButton)
public:
    enum class TextAlignment { Left = 0, Center = 1, Right = 2 };

    // UTF-8 text on one line.
    const std::string& get_text() const { return text_; }
    void set_text(std::string text);
    bool is_flat() const { return flat_; }
    void set_flat(bool flat) { flat_ = flat; }
    TextAlignment get_text_alignment() const { return alignment_; }
    void set_text_alignment(TextAlignment alignment) { alignment_ = alignment; }
    // The picture at the left of the text (null: none); many buttons may share one texture.
    Ref<Texture2D> get_icon() const { return icon_; }
    void set_icon(Ref<Texture2D> icon);
    // The part of the icon's texture drawn, in texture pixels; an empty rect draws it whole,
    // so buttons can each show one cell of a shared sheet.
    Rect2 get_icon_region() const { return icon_region_; }
    void set_icon_region(Rect2 region);
    // The style box of the current state (null when the theme has none).
    Ref<StyleBox> get_current_style() const;

    // The text's size plus the icon's width (at the content's height: the font's, or the
    // custom minimum height's less the margins when taller) and the style's margins.
    Vector2 get_minimum_size() const override;
    void _draw(CanvasDrawer& drawer) override;

private:
    std::string text_;
    Ref<Texture2D> icon_;
    Rect2 icon_region_;
    bool flat_ = false;
    TextAlignment alignment_ = TextAlignment::Center;
};

}  // namespace eg
