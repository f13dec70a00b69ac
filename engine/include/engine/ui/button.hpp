// A button with text on a style box: the theme styles "normal", "hover", "pressed" and
// "disabled" and the colours "font_color", "font_hover_color", "font_pressed_color",
// "font_disabled_color" by state; `flat` draws no box.
#pragma once

#include <string>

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
    // The style box of the current state (null when the theme has none).
    Ref<StyleBox> get_current_style() const;

    // The text's size plus the style's margins.
    Vector2 get_minimum_size() const override;
    void _draw(CanvasDrawer& drawer) override;

private:
    std::string text_;
    bool flat_ = false;
    TextAlignment alignment_ = TextAlignment::Center;
};

}  // namespace eg
