// A control that shows text in the theme's font ("font", "font_size", "font_color" items,
// overridable per label), aligned horizontally and vertically, on one line per "\n" or wrapped
// between words. Without wrapping its minimum size is the text's size; with wrapping its
// width is not forced by the text and its height is that of the lines at its current width.
#pragma once

#include <optional>

#include <string>
#include <vector>

#include "engine/ui/control.hpp"

namespace eg {

class Label : public Control {
    EG_CLASS(Label, Control)
public:
    enum class HorizontalAlignment { Left = 0, Center = 1, Right = 2, Fill = 3 };
    enum class VerticalAlignment { Top = 0, Center = 1, Bottom = 2, Fill = 3 };

    Label();

    // UTF-8 text.
    const std::string& get_text() const { return text_; }
    void set_text(std::string text);
    bool get_autowrap() const { return autowrap_; }
    void set_autowrap(bool wrap);
    HorizontalAlignment get_horizontal_alignment() const { return h_align_; }
    void set_horizontal_alignment(HorizontalAlignment align) { h_align_ = align; }
    VerticalAlignment get_vertical_alignment() const { return v_align_; }
    void set_vertical_alignment(VerticalAlignment align) { v_align_ = align; }
    // True: text beyond the rectangle is cut, and the text does not set the minimum width.
    bool is_clipping_text() const { return clip_text_; }
    void set_clip_text(bool clip);
    // True: the glyphs are sampled smoothly when scaled (linear), else the item's filter.
    bool is_smooth() const { return get_texture_filter() == TextureFilter::Linear; }
    void set_smooth(bool smooth) { set_texture_filter(smooth ? TextureFilter::Linear : TextureFilter::Inherit); }

    // The lines as drawn at the current width.
    const std::vector<std::string>& get_lines() const;
    // Number of lines as drawn.
    int get_line_count() const { return static_cast<int>(get_lines().size()); }
    // Distance between two baselines in pixels (the font's, plus the "line_spacing" constant).
    float get_line_height() const;
    // Where the bytes [begin, end) of the text are drawn, in this label's pixels: from the
    // first one's line, as wide as they are on it. Nothing when `begin` is not on a drawn
    // line (inside a blank where a line was broken, past the end, no font).
    std::optional<Rect2> get_text_rect(size_t begin, size_t end) const;

    Vector2 get_minimum_size() const override;
    void _draw(CanvasDrawer& drawer) override;

protected:
    void size_changed() override;
    void theme_items_changed() override;

private:
    std::string text_;
    bool autowrap_ = false;
    bool clip_text_ = false;
    HorizontalAlignment h_align_ = HorizontalAlignment::Left;
    VerticalAlignment v_align_ = VerticalAlignment::Top;
    mutable std::vector<std::string> lines_;
    mutable bool lines_dirty_ = true;
    mutable float lines_width_ = -1.0f;
    // The theme items the text is measured with, kept while in a tree until they change:
    // a column of labels is measured many times in a layout pass.
    struct TextStyle {
        Ref<Font> font;
        int size = 0;
        float spacing = 0.0f;
    };
    mutable TextStyle style_;
    mutable bool style_known_ = false;
    const TextStyle& text_style() const;

    void text_layout_changed();
    // Where the first drawn line's top lies, and a line of `line_width` pixels starts, by the
    // alignment.
    float first_line_top() const;
    float line_left(float line_width) const;
};

}  // namespace eg
