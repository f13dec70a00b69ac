// Scroll_Drawing's layout. The layout functions work from each control's size before the
// layout, so the scene's sizes are first worked out for this screen (fit_design_to_viewport):
// every picture is then drawn at a size that suits the screen, from a 240 x 320 phone to a
// tablet or a landscape monitor, and the screen is laid out once, top to bottom.
#include <algorithm>
#include <cmath>

#include "core/game_master.hpp"
#include "engine/core/log.hpp"
#include "engine/render/font.hpp"
#include "engine/physics/collision_shape_2d.hpp"
#include "engine/physics/rectangle_shape_2d.hpp"
#include "engine/render/sprite_2d.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/resource_loader.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/ui/center_container.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/margin_container.hpp"
#include "engine/ui/texture_button.hpp"
#include "engine/ui/texture_rect.hpp"
#include "lessons/draw_area_2d.hpp"
#include "lessons/gui_scroll_container.hpp"
#include "lessons/reading_pace.hpp"
#include "lessons/scroll_drawing.hpp"

namespace game {

namespace {

// The width of a portrait column on this screen: the whole width on phones and tablets held
// upright, less on a landscape screen, so that the stack of controls fits its height.
float column_width(eg::Vector2 view) { return std::min(view.x, view.y * 0.6f); }
// A button a small finger hits: 15 % of the column, and never below 44 px nor below a tenth
// of the shorter side of the screen.
float least_button(eg::Vector2 view) { return std::max(44.0f, std::ceil(std::min(view.x, view.y) * 0.105f)); }
float button_size(eg::Vector2 view) { return std::max(least_button(view), std::round(column_width(view) * 0.15f)); }
float gap(eg::Vector2 view) { return std::max(4.0f, std::round(view.y * 0.01f)); }

// The strip covers this share of the scroll picture's width (the paper between the rolls).
constexpr float READ_SCROLL_WIDTH_SHARE = 0.86f;
// Tracing pads, tallest first (height / width of the picture).
struct PadPicture {
    const char* path;
    float aspect;
};
constexpr PadPicture PAD_PICTURES[] = {
    {"assets/UI/Lessons/tracing_pad.png", 1.0f},
    {"assets/UI/Lessons/tracing_pad_4x3.png", 0.75f},
    {"assets/UI/Lessons/tracing_pad_2x1.png", 0.5f},
    {"assets/UI/Lessons/tracing_pad_3x1.png", 1.0f / 3.0f},
    {"assets/UI/Lessons/tracing_pad_4x1.png", 0.25f},
};
// The pad's layout call: drawn width 0.98 W, height squeezed by 0.108.
constexpr float PAD_WIDTH_SHARE = 0.98f;
constexpr float PAD_V_SPACE = 0.108f;
// Width of the pad pictures' frame, picture pixels.
constexpr float PAD_FRAME = 40.0f;

void fit_button(eg::TextureButton* button, float size) {
    if (!button) return;
    button->set_ignore_texture_size(true);
    button->set_stretch_mode(eg::StretchMode::KeepAspectCentered);
    button->set_custom_minimum_size(eg::Vector2());
    button->set_size(eg::Vector2(size, size));
}

}  // namespace

void Scroll_Drawing::fit_design_to_viewport() {
    GameMaster* gm = master();
    if (!gm) return;
    const eg::Vector2 view = gm->viewport_size;
    const float W = view.x, H = view.y, u = column_width(view), b = button_size(view);
    // The logo header is drawn at scale 1: a box 0.3 W wide, the picture fitted inside.
    if (eg::Control* logo = get_logo()) logo->set_size(eg::Vector2(W * 0.3f, std::max(24.0f, std::round(u * 0.09f))));
    // The scroll picture is drawn at scale 1 (0.98 W wide) unless the screen is too short for
    // its height, the strip's line height less a fifth; then it shrinks to 17 % of the height.
    const float row = get_strip() && get_strip()->get_content() ? get_strip()->get_content()->get_combined_minimum_size().y : 0.0f;
    float f_s = 1.0f;
    if (row > 0.0f) {
        const float cap = H * 0.17f;
        f_s = std::min(1.0f, (0.2f + std::sqrt(0.04f + 4.0f * cap / row)) * 0.5f);
    }
    const eg::Vector2 scroll_local(W * 0.98f, row * (f_s - 0.2f));
    if (eg::TextureRect* scroll = get_scroll_picture()) scroll->set_size(eg::Vector2(W * 0.98f / f_s, row));
    // The strip covers the paper of the scroll. Its holder's width sets the text's scale
    // (0.5 W / width): 0.7 where the scroll is drawn whole; on a screen too short for that, what
    // the paper's height allows the text's line. The strip itself is then sized to the paper;
    // once the text is known, its letters are fitted to the paper (fit_text_to_paper).
    if (eg::Control* holder = get_read_scroll()) {
        const eg::Vector2 paper(scroll_local.x * READ_SCROLL_WIDTH_SHARE, scroll_local.y * 0.9f);
        const float f_r = row > 0.0f ? std::min(paper.y / row, MOST_TEXT_SCALE) : MOST_TEXT_SCALE;
        const float h = std::max(paper.y, row * f_r + 2.0f);
        strip_paper_ = eg::Vector2(paper.x, h);
        holder->set_size(eg::Vector2(0.5f * W / f_r, h));
        holder->set_position(eg::Vector2((scroll_local.x - paper.x) * 0.5f, (scroll_local.y - h) * 0.5f));
    }
    if (eg::TextureButton* play = get_play_button()) fit_button(play, b);
    fit_button(get_return_button(), b);
    fit_button(get_erase_button(), b);
    // The language button sits a gap below play, centred in its container; the container
    // starts where play's unscaled box ends, so its height moves the button down.
    const float lang = std::max(least_button(view), std::round(b * 0.8f));
    if (eg::CenterContainer* box = get_lang_container()) {
        const float play_unscaled = b * b / (0.2f * W);
        const float h = 2.0f * (b - play_unscaled + gap(view) + lang * 0.5f);
        const float w = lang * 1.2f;
        box->set_size(eg::Vector2(w, h));
        const float f_c = 0.1f * W / w;
        if (eg::TextureButton* button = get_lang_button()) {
            fit_button(button, lang / f_c);
            button->set_custom_minimum_size(eg::Vector2(lang / f_c, lang / f_c));
        }
    }
}

void Scroll_Drawing::prepare_draw_positions() {
    fit_design_to_viewport();
    if (eg::TextureRect* scroll = get_scroll_picture()) marquee_texture_size = scroll->get_size();
    responsive_view();
}

void Scroll_Drawing::read_scroll_corrections() {
    eg::TextureRect* scroll = get_scroll_picture();
    gui_scroll_container* strip = get_strip();
    eg::Control* row = strip ? strip->get_node_as<eg::Control>("center_container/h_box_container") : nullptr;
    if (scroll && row) {
        const float height = std::max(row->get_size().y, row->get_combined_minimum_size().y);
        scroll->set_size(eg::Vector2(scroll->get_size().x, height));
    }
    if (eg::MarginContainer* margins = get_strip_margins()) {
        margins->set_margin_left(static_cast<int>(std::trunc(marquee_texture_size.x / 31.2f)));
        margins->set_margin_right(static_cast<int>(std::trunc(marquee_texture_size.x / 44.57f)));
    }
}

void Scroll_Drawing::responsive_view() {
    GameMaster* gm = master();
    if (!gm) return;
    eg::Control* logo = get_logo();
    eg::TextureRect* scroll = get_scroll_picture();
    eg::TextureButton* play = get_play_button();
    if (logo) gm->set_header_responsiveness(logo, 0.3f, 0.05f);
    read_scroll_corrections();
    if (scroll && logo) gm->set_adjusted_adjacent_responsiveness(scroll, logo, 0.98f, false, false, 0.2f);
    if (eg::Control* holder = get_read_scroll()) {
        gm->viewport_scale_node(holder, 0.5f);
        if (eg::MarginContainer* margins = get_strip_margins(); margins && holder->get_scale().x > 0.0f) {
            margins->set_position(eg::Vector2());
            margins->set_size(strip_paper_ / holder->get_scale().x);
        }
    }
    if (play && scroll) gm->set_adjacent_responsiveness(play, scroll, 0.2f);
    if (eg::CenterContainer* box = get_lang_container(); box && play) gm->set_adjacent_responsiveness(box, play, 0.1f);
    place_pad();
}

void Scroll_Drawing::place_pad() {
    GameMaster* gm = master();
    eg::Sprite2D* pad = get_pad();
    eg::TextureButton* erase = get_erase_button();
    if (!gm || !pad || !erase) return;
    const eg::Vector2 view = gm->viewport_size;
    const float W = view.x, H = view.y, b = button_size(view), g = gap(view);
    // The pad hangs between the language button (play where there is none, on the numbers
    // screen) and the bottom row of buttons.
    float top = g;
    if (eg::CenterContainer* box = get_lang_container()) box->sort_now();
    // (The numbers screen hides its language button right after the layout.)
    eg::TextureButton* lang = root_node_name == NUMBERS_NAME ? nullptr : get_lang_button();
    for (eg::TextureButton* above : {get_play_button(), lang}) {
        if (!above) continue;
        const eg::Rect2 r = above->get_global_rect();
        top = std::max(top, r.position.y + r.size.y + g);
    }
    const float s = erase->get_size().y;
    const float highest_row = H - g * 2.0f - s;
    eg::ResourceLoader* loader = get_tree() ? get_tree()->get_service<eg::ResourceLoader>() : nullptr;
    // The layout rule puts the pad's centre at a + s - (a - s) T / H for the erase button at
    // height a: pick the tallest pad and the highest erase row for which the pad stays
    // between `top` and the row. When no pad fits that way (the rule needs a tall pad low on
    // a tall screen), the pad that covers most of the room above the row is fitted into it.
    bool placed = false;
    float row_y = highest_row;
    const float room = std::max(1.0f, highest_row - g - top);
    const PadPicture* chosen = nullptr;
    const PadPicture* fitted = nullptr;
    float fitted_area = 0.0f;
    for (const PadPicture& picture : PAD_PICTURES) {
        const float T = PAD_WIDTH_SHARE * W * picture.aspect * (1.0f - PAD_V_SPACE);
        const float height = std::min(T, room);
        if (const float area = height * height / T; area > fitted_area) {
            fitted_area = area;
            fitted = &picture;
        }
        if (T >= H || placed) continue;
        const float q = T / H;
        const float clear_of_row = H * (s * (1.0f + q) + T * 0.5f + g) / T;
        const float below_top = (top + T * 0.5f - s * (1.0f + q)) / (1.0f - q);
        const float a = std::max(clear_of_row, below_top);
        if (a <= highest_row) {
            chosen = &picture;
            row_y = a;
            placed = true;
        }
    }
    if (!chosen) chosen = fitted;
    auto use_picture = [&](const PadPicture& picture) {
        if (loader) {
            if (auto texture = loader->load_as<eg::Texture2D>(picture.path)) pad->set_texture(texture);
        }
        // Drawing is taken on the pad's paper, inside its frame.
        if (eg::CollisionShape2D* shape = get_draw_area() ? get_draw_area()->get_collision_shape() : nullptr; shape && pad->get_texture()) {
            auto paper = std::make_shared<eg::RectangleShape2D>();
            paper->set_size(pad->get_texture()->get_size() - eg::Vector2(PAD_FRAME, PAD_FRAME) * 2.0f);
            shape->set_shape(paper);
        }
    };
    use_picture(*chosen);
    erase->set_position(eg::Vector2(W - g * 2.0f - b, row_y));
    if (eg::TextureButton* back = get_return_button()) back->set_position(eg::Vector2(g * 2.0f, row_y));
    gm->set_adjusted_adjacent_sprite_responsiveness(pad, erase, PAD_WIDTH_SHARE, false, PAD_V_SPACE, 0.0f, true);
    const eg::Vector2 texture = pad->get_texture() ? pad->get_texture()->get_size() : eg::Vector2(1, 1);
    if (!placed) {
        // Kept in proportion, shrunk to the room when taller, centred in it.
        const eg::Vector2 scale = pad->get_scale();
        const float shrink = std::min(1.0f, room / std::max(1.0f, scale.y * texture.y));
        pad->set_scale(scale * shrink);
        pad->set_position(eg::Vector2(W * 0.5f, top + room * 0.5f));
    }
    // A landscape or a small, squat screen leaves the full-width pad only a strip. There the
    // pad stands between the return and erase buttons instead of above them, down to their
    // bottom line, as wide as the room between them allows, wherever that gives a pad whose
    // shorter side is longer: drawn in the same proportions as the rule draws it, the picture
    // whose shorter side comes out longest (the wider of two that the room's height bounds
    // alike). On phones and tablets held upright the rule's pad stays.
    const eg::Vector2 drawn = pad->get_scale() * texture;
    const eg::Vector2 beside(W - 2.0f * (g * 3.0f + b), H - g * 2.0f - top);
    const PadPicture* best = nullptr;
    float best_side = std::min(drawn.x, drawn.y), best_width = 0.0f;
    for (const PadPicture& picture : PAD_PICTURES) {
        const float squat = picture.aspect * (1.0f - PAD_V_SPACE);
        const float width = std::min(beside.x, beside.y / squat);
        const float side = std::min(width, width * squat);
        if (side > best_side + 0.5f || (best && side >= best_side - 0.5f && width > best_width)) {
            best_side = side;
            best_width = width;
            best = &picture;
        }
    }
    if (best) {
        use_picture(*best);
        const eg::Vector2 size = pad->get_texture() ? pad->get_texture()->get_size() : eg::Vector2(1, 1);
        const float k = best_width / size.x;
        pad->set_scale(eg::Vector2(k, k * (1.0f - PAD_V_SPACE)));
        pad->set_position(eg::Vector2(W * 0.5f, top + beside.y * 0.5f));
    }
    if (Draw_Area2D* area = get_draw_area()) area->fit_to_pad();
}

}  // namespace game
