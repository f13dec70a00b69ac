// The strip's text against the narration. The numbers' label is one line with room before and
// after it. The alphabet's pairs each get a label of their own, placed where the strip, at its
// fixed pace, brings the pair to the reading point as its name starts in the clip: the names
// come about every 1.1 s while the pairs differ in width (Ii against Ww), so evenly spaced text
// would drift from the voice. A soft frame marks the reading point. The letters themselves, not
// their line (which holds room for accents), are sized to the scroll's paper and centred on it.
#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/render/font.hpp"
#include "engine/ui/container.hpp"
#include "engine/ui/flat_style_box.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/margin_container.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/texture_rect.hpp"
#include "lessons/gui_scroll_container.hpp"
#include "lessons/scroll_drawing.hpp"

namespace game {

namespace {

constexpr const char* CELLS = "letter_cells";
constexpr const char* MARK = "reading_mark";
// Room between two neighbouring pairs, as a share of the font size.
constexpr double PAIR_GAP_SHARE = 0.2;
// The reading point's share of the visible strip: the pairs to come show on its right.
constexpr double READING_POINT_SHARE = 0.3;
// On a wide strip, no further in than a cell and a half (the numbers: 200 px), so that what
// is to come fills the strip.
constexpr double READING_POINT_CELLS = 1.5;
constexpr double READING_POINT_MOST = 200.0;
// The scroll picture's paper between its rolls' ends: rows 26 to 166 of its 200.
constexpr float PAPER_TOP_SHARE = 0.13f;
constexpr float PAPER_HEIGHT_SHARE = 0.7f;
// The letters fill at most this share of the paper's height, so that they never touch its edges.
constexpr float INK_FILL = 0.86f;

std::vector<std::string> words_of(const std::string& text) {
    std::vector<std::string> words;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) words.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

std::vector<Reading_Pace::Name> names_of(const eg::Ref<eg::AudioStream>& clip, size_t count) {
    std::vector<Reading_Pace::Name> names = Reading_Pace::measure_names(clip.get(), count);
    return names.empty() ? Reading_Pace::even_names(count) : names;
}

}  // namespace

void Scroll_Drawing::use_arrived_clips() {
    if (get_letter_cells()) {
        english_names_ = names_of(english_abc_stream, english_names_.size());
        spanish_names_ = names_of(spanish_abc_stream, spanish_names_.size());
        lay_out_strip_text();
    }
    if (!play_wanted_) return;
    play_wanted_ = false;
    if (language == "spanish") {
        lang_change_draw();
        return;
    }
    if (play_action_) play_action_();
    start_strip();
}

eg::Control* Scroll_Drawing::get_letter_cells() const {
    eg::Label* label = get_scroll_text();
    return label && label->get_parent() ? label->get_parent()->get_node_as<eg::Control>(CELLS) : nullptr;
}

eg::Panel* Scroll_Drawing::get_reading_mark() const {
    eg::Control* holder = get_read_scroll();
    return holder ? holder->get_node_as<eg::Panel>(MARK) : nullptr;
}

void Scroll_Drawing::set_strip_text(const std::string& text) {
    eg::Label* label = get_scroll_text();
    if (!label) {
        eg::log_error("Scroll_Drawing '" + get_name() + "': the strip has no \"scroll_text\" label; it shows no text.");
        return;
    }
    label->set_text(text);
    if (root_node_name == ABC_NAME) prepare_letter_cells(words_of(text));
    lay_out_strip_text();
}

void Scroll_Drawing::prepare_letter_cells(const std::vector<std::string>& words) {
    eg::Label* label = get_scroll_text();
    gui_scroll_container* strip = get_strip();
    eg::Control* holder = get_read_scroll();
    eg::MarginContainer* margins = get_strip_margins();
    eg::Ref<eg::Font> font = label ? label->get_theme_font("font") : nullptr;
    if (!label || !strip || !holder || !margins || !font || words.empty()) return;
    english_names_ = names_of(english_abc_stream, words.size());
    spanish_names_ = names_of(spanish_abc_stream, words.size());
    // The largest font at which no two neighbours touch in either language.
    const int size = label->get_theme_font_size("font_size");
    const double pace = strip->scroll_speed + strip->adjusted_scroll_speed;
    double fit = 1.0;
    for (const std::vector<Reading_Pace::Name>* names : {&english_names_, &spanish_names_})
        for (size_t i = 0; i + 1 < words.size(); ++i) {
            const double room = Reading_Pace::offset_at_onset(*names, i + 1, pace) - Reading_Pace::offset_at_onset(*names, i, pace);
            const double half_widths = (font->get_string_size(words[i], size).x + font->get_string_size(words[i + 1], size).x) * 0.5;
            if (half_widths > 0.0) fit = std::min(fit, room / (half_widths + PAIR_GAP_SHARE * size));
        }
    cell_font_size_ = std::max(8, static_cast<int>(std::floor(size * fit)));
    // The cells' row, beside the text label, which stays hidden (and keeps the text).
    label->set_visible(false);
    eg::Node* row = label->get_parent();
    auto& cells = row->add_new_child<eg::Control>(CELLS);
    cells.set_mouse_filter(eg::MouseFilter::Pass);
    row->move_child(cells, label->get_index() + 1);
    const eg::Color colour = label->get_theme_color("font_color");
    for (size_t i = 0; i < words.size(); ++i) {
        auto& pair = cells.add_new_child<eg::Label>("cell_" + std::to_string(i));
        pair.set_text(words[i]);
        pair.add_theme_font_override("font", font);
        pair.add_theme_font_size_override("font_size", cell_font_size_);
        pair.add_theme_color_override("font_color", colour);
        pair.set_mouse_filter(eg::MouseFilter::Pass);
    }
    // The frame at the reading point, behind the text.
    auto& mark = holder->add_new_child<eg::Panel>(MARK);
    holder->move_child(mark, 0);
    mark.set_mouse_filter(eg::MouseFilter::Ignore);
    auto style = std::make_shared<eg::FlatStyleBox>();
    style->set_bg_color(eg::Color(1.0f, 0.84f, 0.35f, 0.3f));
    style->set_border_color(eg::Color(0.93f, 0.6f, 0.2f, 0.75f));
    style->set_border_width(std::max(2.0f, std::round(cell_font_size_ * 0.05f)));
    style->set_corner_radius(std::round(cell_font_size_ * 0.25f));
    mark.add_theme_stylebox_override("panel", style);
}

void Scroll_Drawing::lay_out_strip_text() {
    eg::Label* label = get_scroll_text();
    gui_scroll_container* strip = get_strip();
    eg::MarginContainer* margins = get_strip_margins();
    auto* lead = label && label->get_parent() ? label->get_parent()->get_node_as<eg::Control>("lead_space") : nullptr;
    auto* tail = label && label->get_parent() ? label->get_parent()->get_node_as<eg::Control>("tail_space") : nullptr;
    eg::Ref<eg::Font> font = label ? label->get_theme_font("font") : nullptr;
    if (!strip || !margins || !lead || !tail || !font) return;
    const std::vector<std::string> words = words_of(label->get_text());
    if (words.empty()) return;
    fit_text_to_paper();
    const double visible = margins->get_size().x - margins->get_margin_left() - margins->get_margin_right();
    if (get_letter_cells()) {
        lead->set_custom_minimum_size(eg::Vector2());
        tail->set_custom_minimum_size(eg::Vector2());
        place_letter_cells(words, visible);
        centre_text_on_paper();
        return;
    }
    // One line: its first word at the reading point at rest, its last there at the end.
    const int size = label->get_theme_font_size("font_size");
    const double first = font->get_string_size(words.front(), size).x, last = font->get_string_size(words.back(), size).x;
    // Far enough in that the first and the last word stand whole, clear of the left roller.
    const float drawn = get_read_scroll() ? get_read_scroll()->get_global_transform().get_scale().x : 1.0f;
    const double least = std::max(first, last) * 0.5 + 6.0 / std::max(0.1f, drawn);
    reading_point_ = std::clamp(std::min(visible * READING_POINT_SHARE, READING_POINT_MOST), least, std::max(least, visible * 0.5));
    lead->set_custom_minimum_size(eg::Vector2(static_cast<float>(std::max(0.0, reading_point_ - first * 0.5)), 0.0f));
    tail->set_custom_minimum_size(eg::Vector2(static_cast<float>(std::max(0.0, visible - reading_point_ - last * 0.5)), 0.0f));
    centre_text_on_paper();
}

eg::Label* Scroll_Drawing::drawn_text() const {
    if (eg::Control* cells = get_letter_cells()) return cells->get_node_as<eg::Label>("cell_0");
    return get_scroll_text();
}

eg::Rect2 Scroll_Drawing::text_ink() const {
    eg::Label* label = get_scroll_text();
    eg::Ref<eg::Font> font = label ? label->get_theme_font("font") : nullptr;
    if (!font) return {};
    const int size = get_letter_cells() ? cell_font_size_ : label->get_theme_font_size("font_size");
    return font->get_ink_rect(label->get_text(), size);
}

eg::Vector2 Scroll_Drawing::paper_band() const {
    const eg::TextureRect* scroll = get_scroll_picture();
    const float height = scroll ? scroll->get_size().y : 0.0f;
    return eg::Vector2(height * PAPER_TOP_SHARE, height * PAPER_HEIGHT_SHARE);
}

void Scroll_Drawing::fit_text_to_paper() {
    eg::Control* holder = get_read_scroll();
    eg::MarginContainer* margins = get_strip_margins();
    eg::Label* label = get_scroll_text();
    const eg::Rect2 ink = text_ink();
    if (!holder || !margins || !label || ink.size.y <= 0.0f) return;
    // As large as the label's design wants on the screen (the pairs' smaller font drawn larger
    // by as much), unless its letters would then reach past the paper.
    const float drawn_size = static_cast<float>(get_letter_cells() ? cell_font_size_ : label->get_theme_font_size("font_size"));
    const float wanted = MOST_TEXT_SCALE * static_cast<float>(label->get_theme_font_size("font_size")) / std::max(1.0f, drawn_size);
    const float scale = std::min(wanted, paper_band().y * INK_FILL / ink.size.y);
    if (scale <= 0.0f || std::abs(scale - holder->get_scale().x) < 1e-4f) return;
    holder->set_scale(eg::Vector2(scale, scale));
    holder->set_size(strip_paper_ / scale);
    margins->set_position(eg::Vector2());
    margins->set_size(strip_paper_ / scale);
}

void Scroll_Drawing::centre_text_on_paper() {
    eg::Control* holder = get_read_scroll();
    eg::MarginContainer* margins = get_strip_margins();
    eg::Control* text = drawn_text();
    const eg::Rect2 ink = text_ink();
    const float scale = holder ? holder->get_scale().y : 0.0f;
    if (!holder || !margins || !text || scale <= 0.0f || ink.size.y <= 0.0f) return;
    // The containers between the strip's margins and the text place it now, so that where its
    // line starts is known.
    margins->sort_now();
    for (eg::Node* n = text->get_parent(); n && n != margins; n = n->get_parent())
        if (auto* box = dynamic_cast<eg::Container*>(n)) box->sort_now();
    float line_top = 0.0f;
    for (eg::Node* n = text; n && n != margins; n = n->get_parent())
        if (auto* c = dynamic_cast<eg::Control*>(n)) line_top += c->get_position().y;
    // The middle of the letters on the middle of the paper.
    const eg::Vector2 band = paper_band();
    const float ink_middle = holder->get_position().y + scale * (line_top + ink.position.y + ink.size.y * 0.5f);
    const float shift = (band.x + band.y * 0.5f - ink_middle) / scale;
    margins->set_position(eg::Vector2(margins->get_position().x, std::round(shift)));
    // The reading frame covers the paper's height, a little inside its edges.
    if (eg::Panel* mark = get_reading_mark()) {
        const float inset = std::max(2.0f, std::round(band.y * 0.04f));
        mark->set_position(eg::Vector2(mark->get_position().x, (band.x + inset - holder->get_position().y) / scale));
        mark->set_size(eg::Vector2(mark->get_size().x, (band.y - inset * 2.0f) / scale));
    }
}

void Scroll_Drawing::place_letter_cells(const std::vector<std::string>& words, double visible) {
    eg::Control* cells = get_letter_cells();
    gui_scroll_container* strip = get_strip();
    eg::Label* label = get_scroll_text();
    eg::Ref<eg::Font> font = label ? label->get_theme_font("font") : nullptr;
    const std::vector<Reading_Pace::Name>& names = get_names();
    if (!cells || !strip || !font || names.size() != words.size()) return;
    const double pace = strip->scroll_speed + strip->adjusted_scroll_speed;
    // A cell is the strip's travel from one name to the next; the frame is a typical one.
    std::vector<double> steps;
    for (size_t i = 0; i + 1 < words.size(); ++i)
        steps.push_back(Reading_Pace::offset_at_onset(names, i + 1, pace) - Reading_Pace::offset_at_onset(names, i, pace));
    std::sort(steps.begin(), steps.end());
    const double cell = steps.empty() ? visible * 0.5 : steps[steps.size() / 2];
    reading_point_ = std::clamp(std::min(visible * READING_POINT_SHARE, cell * READING_POINT_CELLS), std::min(cell * 0.5 + 4.0, visible * 0.5),
                                std::max(visible * 0.5, 1.0));
    strip->narration_start_seconds = Reading_Pace::start_seconds(names);
    // Pair i's centre stands at the reading point when the strip has come to its name's onset;
    // the strip's range ends with the last pair there.
    const float height = font->get_height(cell_font_size_);
    double widest = 0.0;
    for (size_t i = 0; i < words.size(); ++i) {
        auto* pair = cells->get_node_as<eg::Label>("cell_" + std::to_string(i));
        if (!pair) continue;
        const double width = font->get_string_size(words[i], cell_font_size_).x;
        widest = std::max(widest, width);
        const double centre = reading_point_ + Reading_Pace::offset_at_onset(names, i, pace);
        pair->set_position(eg::Vector2(static_cast<float>(centre - width * 0.5), 0.0f));
        pair->set_size(eg::Vector2(static_cast<float>(width), height));
    }
    // A pixel to spare: the container rounds sizes, and the strip must not stop just short.
    const double content = Reading_Pace::offset_at_onset(names, words.size() - 1, pace) + visible + 1.0;
    cells->set_custom_minimum_size(eg::Vector2(static_cast<float>(content), height));
    if (eg::Panel* mark = get_reading_mark()) {
        eg::MarginContainer* margins = get_strip_margins();
        // Room for the widest pair with a little to spare; its height is the paper's
        // (centre_text_on_paper).
        const double frame = std::max(cell, widest + PAIR_GAP_SHARE * cell_font_size_);
        const float left = static_cast<float>(margins->get_position().x + margins->get_margin_left() + reading_point_ - frame * 0.5);
        mark->set_position(eg::Vector2(left, mark->get_position().y));
        mark->set_size(eg::Vector2(static_cast<float>(frame), mark->get_size().y));
    }
}

}  // namespace game
