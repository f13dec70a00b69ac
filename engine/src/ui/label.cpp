/*
 * Breaks text into lines, measures them and draws them aligned in the control. Lines are built
 * lazily: changes only mark them dirty, and get_lines rebuilds them when they are next needed.
 * Font, size and spacing are cached in the same way until theme_items_changed. Drawing and
 * get_text_rect use the same lines and the same alignment helpers, so a rectangle asked for
 * matches the text on screen.
 */
#include "engine/ui/label.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/class_db.hpp"
#include "engine/render/canvas_drawer.hpp"

namespace eg {

EG_REGISTER_CLASS(Label) {
    b.property("text", &Label::get_text, &Label::set_text);
    b.property("autowrap", &Label::get_autowrap, &Label::set_autowrap);
    b.property("horizontal_alignment", &Label::get_horizontal_alignment, &Label::set_horizontal_alignment);
    b.property("vertical_alignment", &Label::get_vertical_alignment, &Label::set_vertical_alignment);
    b.property("clip_text", &Label::is_clipping_text, &Label::set_clip_text);
    b.property("smooth", &Label::is_smooth, &Label::set_smooth).not_stored();
    b.method("get_line_count", &Label::get_line_count);
}

namespace {
// Gives one piece more than there are newlines, so "a\n" yields "a" and an empty line, and empty
// text yields one empty piece.
void split_paragraphs(const std::string& text, std::vector<std::string>& out) {
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        out.emplace_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
}
}  // namespace

Label::Label() {
    set_mouse_filter(MouseFilter::Ignore);
}

void Label::set_text(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    text_layout_changed();
}

void Label::set_autowrap(bool wrap) {
    if (wrap == autowrap_) return;
    autowrap_ = wrap;
    text_layout_changed();
}

void Label::set_clip_text(bool clip) {
    if (clip == clip_text_) return;
    clip_text_ = clip;
    // Clipping affects the minimum width but not the line breaks, so the lines stay valid.
    update_minimum_size();
}

void Label::text_layout_changed() {
    lines_dirty_ = true;
    update_minimum_size();
}

void Label::theme_items_changed() {
    lines_dirty_ = true;
    style_known_ = false;
}

const Label::TextStyle& Label::text_style() const {
    if (style_known_ && is_inside_tree()) return style_;
    // Without a font (outside a tree, as a rule) nothing is measured, and the rest is not read.
    style_.font = get_theme_font("font");
    style_.size = style_.font ? get_theme_font_size("font_size") : 0;
    style_.spacing = style_.font ? static_cast<float>(get_theme_constant("line_spacing")) : 0.0f;
    // Outside a tree the style is looked up on each call; only a lookup made inside one is kept.
    style_known_ = is_inside_tree();
    return style_;
}

void Label::size_changed() {
    // Only wrapped lines depend on the width.
    if (!autowrap_ || get_size().x == lines_width_) return;
    const size_t before = lines_.size();
    lines_dirty_ = true;
    // A wrapped label's minimum height depends on the number of lines, so a new width that gives
    // the same count needs no new layout.
    if (get_lines().size() != before) update_minimum_size();
}

const std::vector<std::string>& Label::get_lines() const {
    if (!lines_dirty_ && (!autowrap_ || lines_width_ == get_size().x)) return lines_;
    lines_.clear();
    lines_dirty_ = false;
    lines_width_ = get_size().x;
    // Empty text has no lines at all, though get_minimum_size still reserves the height of one.
    if (text_.empty()) return lines_;
    const TextStyle& style = text_style();
    // Wrapping needs a font to measure with; without one the text is split at newlines only.
    if (autowrap_ && style.font) {
        lines_ = style.font->wrap_lines(text_, style.size, lines_width_);
    } else {
        split_paragraphs(text_, lines_);
    }
    return lines_;
}

float Label::get_line_height() const {
    const TextStyle& style = text_style();
    if (!style.font) return 0.0f;
    return style.font->get_height(style.size) + style.spacing;
}

float Label::first_line_top() const {
    // Line height includes spacing, so the one after the last line is taken off: 3 lines of 20
    // with spacing 4 make 3 * 24 - 4 = 68. Centred in a height of 100 they start at 16.
    const float text_h = static_cast<float>(get_lines().size()) * get_line_height() - text_style().spacing;
    if (v_align_ == VerticalAlignment::Center) return std::floor((get_size().y - text_h) * 0.5f);
    if (v_align_ == VerticalAlignment::Bottom) return get_size().y - text_h;
    return 0.0f;
}

float Label::line_left(float line_width) const {
    if (h_align_ == HorizontalAlignment::Center) return std::floor((get_size().x - line_width) * 0.5f);
    if (h_align_ == HorizontalAlignment::Right) return get_size().x - line_width;
    return 0.0f;
}

// Returns the part of [begin, end) that lies on the line holding `begin`; a range over several
// lines is cut at that line's end. With "ab cd" broken into "ab" and "cd", 3 to 5 gives the box of
// "cd", while 2, the dropped blank, gives nothing.
std::optional<Rect2> Label::get_text_rect(size_t begin, size_t end) const {
    const TextStyle& style = text_style();
    if (!style.font || begin >= text_.size() || end <= begin) return std::nullopt;
    const std::vector<std::string>& lines = get_lines();
    const float line_h = get_line_height();
    float y = first_line_top();
    // Each drawn line is a piece of the text, in order; the blanks where it broke are not drawn.
    size_t cursor = 0;
    for (const std::string& line : lines) {
        // An empty line is not searched for, since find would match it right at the cursor; it
        // only moves y down.
        const size_t start = line.empty() ? std::string::npos : text_.find(line, cursor);
        if (start != std::string::npos && begin >= start && begin < start + line.size()) {
            const size_t stop = std::min(end, start + line.size());
            const float x = line_left(style.font->get_string_size(line, style.size).x);
            const float left = style.font->get_string_size(std::string_view(line).substr(0, begin - start), style.size).x;
            const float width = style.font->get_string_size(std::string_view(line).substr(begin - start, stop - begin), style.size).x;
            return Rect2(Vector2(x + left, y), Vector2(width, style.font->get_height(style.size)));
        }
        // Moving past the match lets a repeated line find its own occurrence rather than the first
        // one.
        if (start != std::string::npos) cursor = start + line.size();
        y += line_h;
    }
    return std::nullopt;
}

Vector2 Label::get_minimum_size() const {
    const TextStyle& style = text_style();
    const Ref<Font>& font = style.font;
    if (!font) return {};
    const int font_size = style.size;
    const std::vector<std::string>& lines = get_lines();
    const size_t count = std::max<size_t>(1, lines.size());
    const float spacing = style.spacing;
    const float height = static_cast<float>(count) * font->get_height(font_size) + spacing * static_cast<float>(count - 1);
    float width = 0.0f;
    // A wrapped or clipped label asks for no width, so its parent may make it narrower than its
    // text.
    if (!autowrap_ && !clip_text_)
        for (const std::string& line : lines) width = std::max(width, font->get_string_size(line, font_size).x);
    return Vector2(std::ceil(width), std::ceil(height));
}

void Label::_draw(CanvasDrawer& drawer) {
    const TextStyle& style = text_style();
    const Ref<Font> font = style.font;
    if (!font || text_.empty()) return;
    const int font_size = style.size;
    const Color color = get_theme_color("font_color");
    const std::vector<std::string>& lines = get_lines();
    const float line_h = get_line_height();
    float y = first_line_top();
    if (clip_text_) drawer.push_clip_rect(Rect2(Vector2(), get_size()));
    const float ascent = font->get_ascent(font_size);
    for (const std::string& line : lines) {
        const float x = line_left(font->get_string_size(line, font_size).x);
        // `y` is the top of the line, and the ascent takes it down to the baseline.
        drawer.draw_string(font, Vector2(x, y + ascent), line, font_size, color);
        y += line_h;
    }
    if (clip_text_) drawer.pop_clip_rect();
}

}  // namespace eg
