// Bible_UI's text components and the sizing of the verse area, scaled from the screen width.
#include <algorithm>
#include <cmath>
#include <memory>

#include "core/game_master.hpp"
#include "engine/render/font.hpp"
#include "engine/render/sprite_2d.hpp"
#include "engine/ui/box_container.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/center_container.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/margin_container.hpp"
#include "engine/ui/scroll_bar.hpp"
#include "engine/ui/scroll_container.hpp"
#include "engine/ui/texture_button.hpp"
#include "reader/bible_ui.hpp"
#include "reader/reader_layout.hpp"

namespace game {

namespace {
constexpr float VERSE_SPACER = 15.0f;  // the gap before a verse's number and text, pixels
constexpr int MIN_LIST_FONT = 10;       // book and chapter buttons' text, pixels, at the least
}  // namespace

float Bible_UI::reading_width() const {
    GameMaster* gm = master();
    if (!gm) return 0.0f;
    return std::min(gm->viewport_size.x, gm->viewport_size.y * 0.75f);
}

int Bible_UI::font_size_for(float n) const {
    if (n <= 0.0f) return 0;
    return static_cast<int>(reading_width() / n * 1.3f);
}

void Bible_UI::lay_out_page() {
    GameMaster* gm = master();
    eg::Control* base = get_base_page();
    if (!gm || !base) return;
    const reader_layout::Frame frame = reader_layout::frame_for(gm->viewport_size);
    base->set_position(frame.page.position);
    base->set_size(frame.page.size);
    const char* bar[] = {"", "nav/back_button", "nav/play_button", "nav/lang_button", "nav/next_button"};
    for (int i = 1; i < 5; ++i) {
        auto* button = get_node_as<eg::TextureButton>(bar[i]);
        if (!button) continue;
        button->set_ignore_texture_size(true);
        button->set_custom_minimum_size(eg::Vector2(frame.button, frame.button));
        button->set_size(eg::Vector2(frame.button, frame.button));
        button->set_position(eg::Vector2(reader_layout::bar_button_x(frame, i), frame.bar_y));
    }
    // The language face sits in the middle of its button, at the button's size.
    if (eg::Sprite2D* sprite = get_lang_sprite()) {
        sprite->set_position(eg::Vector2(frame.button * 0.5f, frame.button * 0.5f));
        sprite->set_scale(eg::Vector2(frame.button / 128.0f, frame.button / 128.0f));
    }
    // The book and chapter lists sit inside the page picture's border.
    for (const char* path : {"page_texture/books_texture/books_margin", "page_texture/chapters_texture/chapters_margin"}) {
        if (auto* margin = get_node_as<eg::MarginContainer>(path)) {
            margin->set_margin_left(frame.list_margin_side);
            margin->set_margin_right(frame.list_margin_side);
            margin->set_margin_top(frame.list_margin_top);
            margin->set_margin_bottom(frame.list_margin_top);
        }
    }
    for (auto* list : {get_books_page(), get_chapters_page()})
        if (auto* box = dynamic_cast<eg::BoxContainer*>(list)) box->set_separation(static_cast<int>(std::max(6.0f, frame.button * 0.12f)));
}

void Bible_UI::fit_list_font(const eg::Array& buttons, const eg::ScrollContainer* scroll) {
    GameMaster* gm = master();
    if (!gm || buttons.empty()) return;
    const reader_layout::Frame frame = reader_layout::frame_for(gm->viewport_size);
    const float room = frame.list_width - (scroll ? scroll->get_v_scroll_bar()->get_thickness() : 0.0f);
    eg::Button* widest = nullptr;
    float widest_w = 0.0f;
    for (const eg::Variant& v : buttons)
        if (auto* b = dynamic_cast<eg::Button*>(v.as_object()); b && b->get_combined_minimum_size().x > widest_w) {
            widest = b;
            widest_w = b->get_combined_minimum_size().x;
        }
    if (!widest || widest_w <= room) return;
    // On a narrow phone the longest title with its icon is wider than the list: the text steps
    // down until it fits (the margins and the icon keep their size).
    eg::Ref<eg::Font> font = widest->get_theme_font("font");
    if (!font) return;
    int size = widest->get_theme_font_size("font_size");
    const float fixed = widest_w - std::ceil(font->get_string_size(widest->get_text(), size).x);
    while (size > MIN_LIST_FONT && fixed + std::ceil(font->get_string_size(widest->get_text(), size).x) > room) --size;
    for (const eg::Variant& v : buttons)
        if (auto* b = dynamic_cast<eg::Button*>(v.as_object())) b->add_theme_font_size_override("font_size", size);
}

void Bible_UI::fit_header_font(eg::Label* header) {
    GameMaster* gm = master();
    if (!gm || !header) return;
    eg::Ref<eg::Font> font = header->get_theme_font("font");
    if (!font) return;
    const eg::ScrollContainer* scroll = get_chapters_scroll_container();
    const float room = reader_layout::frame_for(gm->viewport_size).list_width -
                       (scroll ? scroll->get_v_scroll_bar()->get_thickness() : 0.0f);
    // A long title on a narrow phone ("SONG OF SOLOMON") steps down until it fits the list.
    int size = header->get_theme_font_size("font_size");
    while (size > MIN_LIST_FONT && std::ceil(font->get_string_size(header->get_text(), size).x) > room) --size;
    header->add_theme_font_size_override("font_size", size);
}

void Bible_UI::page_texture_responsiveness() {
    eg::Control* base = get_base_page();
    if (!base) return;
    const eg::Vector2 size = base->get_size();
    page_size = eg::Vector2(size.x - 85.0f, size.y - 0.1f * size.y);
    if (auto* margin = get_node_as<eg::Control>("page_texture/verses_texture/center_container/margin_container"))
        margin->set_custom_minimum_size(page_size);
    if (auto* column = get_node_as<eg::Control>("page_texture/verses_texture/center_container/margin_container/verses_column"))
        column->set_custom_minimum_size(page_size);
    if (auto* scroll = get_verse_scroll_container()) {
        scroll->set_v_size_flags(eg::SIZE_EXPAND_FILL);
        scroll->set_h_size_flags(eg::SIZE_FILL);
    }
}

eg::Label* Bible_UI::set_verse_header_text_component(eg::Control* parent, float n, int bottom_margin, float min_width,
                                                     bool centred, bool spacer, float spacer_width, eg::Color color) {
    GameMaster* gm = master();
    if (!parent || !gm) return nullptr;
    auto* margin = gm->new_base_node<eg::MarginContainer>(parent);
    const int m = static_cast<int>(reading_width() * 0.013f);
    margin->set_margin_left(m);
    margin->set_margin_bottom(bottom_margin);
    eg::Label* label = nullptr;
    if (spacer) {
        auto* row = gm->new_base_node<eg::HBoxContainer>(margin);
        row->set_separation(0);
        auto* gap = gm->new_base_node<eg::Control>(row);
        gap->set_custom_minimum_size(eg::Vector2(spacer_width, 0.0f));
        label = gm->new_base_node<eg::Label>(row);
        label->set_custom_minimum_size(eg::Vector2(std::max(0.0f, min_width - spacer_width - static_cast<float>(m)), 0.0f));
    } else {
        label = gm->new_base_node<eg::Label>(margin);
        label->set_custom_minimum_size(eg::Vector2(std::max(0.0f, min_width - static_cast<float>(m)), 0.0f));
    }
    label->add_theme_font_size_override("font_size", font_size_for(n));
    label->add_theme_color_override("font_color", color);
    label->set_horizontal_alignment(centred ? eg::Label::HorizontalAlignment::Center : eg::Label::HorizontalAlignment::Left);
    label->set_vertical_alignment(eg::Label::VerticalAlignment::Center);
    label->set_autowrap(true);
    label->set_smooth(true);
    return label;
}

eg::Control* Bible_UI::set_verse_text_component(eg::Control* parent, const std::string& key, const std::string& text,
                                                float min_width, float number_divisor, float text_divisor) {
    GameMaster* gm = master();
    if (!parent || !gm) return nullptr;
    // The block is filled before it joins the page: a chapter is a long column, and rows
    // added inside the page would have it measured again for every row and setting.
    auto made = std::make_unique<eg::MarginContainer>();
    eg::MarginContainer* block = made.get();
    add_verse_mark(block);
    auto* box = gm->new_base_node<eg::VBoxContainer>(block);
    box->set_separation(0);
    if (eg::Label* number = set_verse_header_text_component(box, number_divisor, 3, min_width, false, true, VERSE_SPACER))
        number->set_text(key);
    if (eg::Label* words = set_verse_header_text_component(box, text_divisor, 3, min_width, false, true, VERSE_SPACER)) {
        // About 94.9 % of the width, but never more than the row leaves beside the margin and
        // the spacer: on a narrow phone those take more than the other 5.1 %, and the text
        // would run past the column.
        const float m = static_cast<float>(static_cast<int>(reading_width() * 0.013f));
        const float room = std::max(0.0f, min_width - VERSE_SPACER - m);
        words->set_custom_minimum_size(eg::Vector2(std::min(min_width / 1.05319f, room), 0.0f));
        words->set_text(text);
    }
    parent->add_child(std::move(made));
    block->set_owner(parent);
    return block;
}

eg::Label* Bible_UI::set_header_text_component(int bottom_margin, int font_size, eg::Color color) {
    GameMaster* gm = master();
    eg::Control* title = get_chapters_page_book_title();
    if (!gm || !title) return nullptr;
    auto* margin = gm->new_base_node<eg::MarginContainer>(title);
    margin->set_margin_bottom(bottom_margin);
    auto* label = gm->new_base_node<eg::Label>(margin);
    label->add_theme_font_size_override("font_size", font_size);
    label->add_theme_color_override("font_color", color);
    label->set_horizontal_alignment(eg::Label::HorizontalAlignment::Center);
    label->set_vertical_alignment(eg::Label::VerticalAlignment::Center);
    label->set_smooth(true);
    return label;
}

}  // namespace game
