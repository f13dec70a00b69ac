/*
 * Builds and lays out a popup that offers difficulty levels as a column of buttons with a close
 * button. set_difficulty adds one margin, button and "stars" picture per level, and
 * responsive_view then sizes whatever rows exist, so it has to run after the rows are added. No
 * list of buttons is kept: both find them again through the node tree, which makes the nesting of
 * margin, button and "stars" a contract between building and layout. A press on a level goes to
 * the caller's callback, while the close button flips the popup's visibility.
 */
#include "da_rode/difficulty_modal.hpp"

#include <algorithm>

#include "core/game_master.hpp"
#include "da_rode/da_rode_services.hpp"
#include "engine/audio/audio_stream.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/resource_loader.hpp"
#include "engine/ui/box_container.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/margin_container.hpp"
#include "engine/ui/texture_button.hpp"
#include "engine/ui/texture_rect.hpp"
#include "engine/ui/theme.hpp"
#include "world/world_services.hpp"

namespace game {

EG_REGISTER_CLASS(Difficulty_Modal) {
    b.field("close_button", &Difficulty_Modal::close_button_path);
    b.field("difficulty_vbox", &Difficulty_Modal::difficulty_vbox_path);
    b.method("modal_state", &Difficulty_Modal::modal_state);
    b.method("modal_visible", &Difficulty_Modal::modal_visible);
}

// Levels count from 0 and the picture files from 1, so level 0 loads level_1.png.
std::string Difficulty_Modal::level_picture(int level) { return "assets/UI/DA_Rode/level_" + std::to_string(level + 1) + ".png"; }

eg::BaseButton* Difficulty_Modal::get_close_button() const { return get_node_as<eg::BaseButton>(close_button_path); }
eg::BoxContainer* Difficulty_Modal::get_difficulty_vbox() const { return get_node_as<eg::BoxContainer>(difficulty_vbox_path); }

// Only a Button that is the first child of its margin counts; other children of the box are
// skipped. The result is empty when the box is missing.
std::vector<eg::Button*> Difficulty_Modal::get_level_buttons() const {
    std::vector<eg::Button*> found;
    if (eg::BoxContainer* box = get_difficulty_vbox())
        for (Node* margin : box->get_children())
            if (auto* button = margin->get_child_count() > 0 ? dynamic_cast<eg::Button*>(margin->get_child(0)) : nullptr)
                found.push_back(button);
    return found;
}

void Difficulty_Modal::_ready() {
    if (is_visible()) hide();
    if (eg::BaseButton* close = get_close_button()) close->pressed.connect(this, &Difficulty_Modal::modal_state);
}

// Leaves popup_bool_state untouched, so the next modal_state goes by that flag and not by what is
// on screen.
void Difficulty_Modal::modal_visible(bool state) { set_visible(state); }

// One toggle serves both opening and closing, with the tap sound each way; without a game master
// it still toggles, silently.
void Difficulty_Modal::modal_state() {
    popup_bool_state = !popup_bool_state;
    modal_visible(popup_bool_state);
    if (GameMaster* gm = world_master(*this)) gm->play_one_time_wav_stream(this, gm->load_audiostream(TAP_SOUND), 0.0, "Master");
}

// Rows come in ascending level order, as the map sorts them, and are appended to those already in
// the box. Each button holds its own copy of the callback.
void Difficulty_Modal::set_difficulty(const std::map<int, std::string>& levels, const std::function<void(int)>& callback) {
    eg::ResourceLoader* loader = world_loader(*this);
    for (const auto& [level, name] : levels) {
        const int chosen = level;
        eg::Button* button = init_buttons(get_difficulty_vbox(), name, [callback, chosen] {
            if (callback) callback(chosen);
        });
        if (!button) continue;
        button->set_name("level_" + std::to_string(level));
        // The stars stand at the button's left, the name at its right; the layout sizes both.
        button->set_text_alignment(eg::Button::TextAlignment::Right);
        auto& stars = button->add_new_child<eg::TextureRect>("stars");
        stars.set_owner(button);
        // Lets a press on the stars reach the button beneath them.
        stars.set_mouse_filter(eg::MouseFilter::Ignore);
        stars.set_expand(true);
        stars.set_stretch_mode(eg::StretchMode::KeepAspect);
        if (loader && loader->exists(level_picture(level))) stars.set_texture(loader->load_as<eg::Texture2D>(level_picture(level)));
    }
}

eg::Button* Difficulty_Modal::init_buttons(eg::BoxContainer* box, const std::string& text, const std::function<void()>& callback,
                                           bool uppercase) {
    if (!box) return nullptr;
    auto& margin = box->add_new_child<eg::MarginContainer>("margin_container");
    margin.set_owner(box);
    // Starting margins only; responsive_view replaces them with half the computed gap.
    margin.set_margin(eg::Side::Top, 10);
    margin.set_margin(eg::Side::Bottom, 10);
    auto& button = margin.add_new_child<eg::Button>("button");
    button.set_owner(&margin);
    button.set_text(uppercase ? GameMaster::uppercase(text) : text);
    // The shared button theme, where the package has one.
    if (eg::ResourceLoader* loader = world_loader(*this); loader && loader->exists(BUTTON_THEME))
        button.set_theme(loader->load_as<eg::Theme>(BUTTON_THEME));
    if (callback) button.pressed.connect([callback] { callback(); }, this);
    return &button;
}

void Difficulty_Modal::responsive_view() {
    GameMaster* gm = world_master(*this);
    if (!gm) return;
    const eg::Vector2 view = gm->viewport_size;
    const float shorter = std::min(view.x, view.y);
    const std::vector<eg::Button*> levels = get_level_buttons();
    const float rows = static_cast<float>(levels.size()) + 1.0f;  // the close button's row too
    const float pad = std::max(4.0f, 0.02f * shorter);
    // The panel keeps to the screen; the buttons take what it has, never under a finger's size.
    const float finger = std::max(44.0f, 0.1f * shorter);
    // For a 1080 by 1920 view and four levels: pad 21.6, finger 108, five rows, so 885.6 high,
    // under the 1843.2 cap. That gives step 172.8, gap 21.6 and button_height 151.2. On a 640 by
    // 320 view the cap of 307.2 wins, and the gap shrinks to 2 before the buttons do.
    const float panel_height = std::min(0.96f * view.y, rows * (1.4f * finger + pad) + pad);
    const float step = (panel_height - pad) / rows;
    const float gap = std::clamp(step - 1.4f * finger, 2.0f, 0.3f * step);
    const float button_height = std::max(44.0f, step - gap);
    const float panel_width = std::min(0.92f * view.x, std::max(6.0f * button_height, 0.6f * view.x * portrait_fit(*gm)));
    set_position(eg::Vector2((view.x - panel_width) * 0.5f, (view.y - panel_height) * 0.5f));
    set_size(eg::Vector2(panel_width, panel_height));
    // The gap lives in the row margins, so separation here would make the rows exceed their step.
    if (eg::BoxContainer* box = get_difficulty_vbox()) box->set_separation(0);
    if (auto* column = get_node_as<eg::BoxContainer>("difficulty_v_box_container")) {
        column->set_separation(0);
        column->set_position(eg::Vector2(pad, pad * 0.5f));
        column->set_size(eg::Vector2(panel_width - 2.0f * pad, panel_height - pad));
    }
    if (auto* close = dynamic_cast<eg::TextureButton*>(get_close_button())) {
        close->set_ignore_texture_size(true);
        close->set_stretch_mode(eg::StretchMode::KeepAspectCentered);
        close->set_custom_minimum_size(eg::Vector2(button_height, button_height));
        close->set_h_size_flags(eg::SIZE_SHRINK_END);
    }
    // One font for every name, the largest at which the longest leaves half the row to the stars.
    const float row_width = panel_width - 2.0f * pad;
    int font = static_cast<int>(button_height * 0.42f);
    // Measuring also applies the current font to every button.
    auto widest_text = [&] {
        float widest = 0.0f;
        for (eg::Button* button : levels) {
            button->set_font_size_override(font);
            widest = std::max(widest, button->get_combined_minimum_size().x);
        }
        return widest;
    };
    while (font > 12 && widest_text() > 0.5f * row_width) --font;
    // Needed even after the loop: at font 12 the condition stops before measuring, so this call is
    // what applies that size.
    const float text_width = widest_text();
    for (eg::Button* button : levels) {
        // Zero width keeps the text measurement of a later layout free of this one.
        button->set_custom_minimum_size(eg::Vector2(0.0f, button_height));
        if (auto* margin = dynamic_cast<eg::MarginContainer*>(button->get_parent())) {
            margin->set_margin(eg::Side::Top, static_cast<int>(gap * 0.5f));
            margin->set_margin(eg::Side::Bottom, static_cast<int>(gap * 0.5f));
        }
        if (auto* stars = button->get_node_as<eg::TextureRect>("stars")) {
            const float room = std::max(0.0f, row_width - text_width - 2.0f * pad);
            // With row_width 864 and text_width 400, room is 420.8 and height 84.16, since a fifth
            // of the room is less than 105.84.
            const float height = std::min(0.7f * button_height, room / 5.0f);
            stars->set_position(eg::Vector2(pad, (button_height - height) * 0.5f));
            stars->set_size(eg::Vector2(room, height));
        }
    }
}

}  // namespace game
