#include "world/pause_menu.hpp"

#include <algorithm>

#include "core/game_master.hpp"
#include "engine/audio/audio_stream.hpp"
#include "engine/core/handle.hpp"
#include "engine/input/input_event.hpp"
#include "engine/render/camera_2d.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/control.hpp"
#include "world/world_services.hpp"
#include "core/portrait_column.hpp"
#include "menus/characters_selection.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/resource_loader.hpp"
#include "engine/ui/texture_style_box.hpp"

namespace game {

EG_REGISTER_CLASS(Pause_Menu) {}

eg::Camera2D* Pause_Menu::get_camera() const { return get_node_as<eg::Camera2D>("camera_2d"); }
eg::Button* Pause_Menu::get_resume_button() const {
    return get_node_as<eg::Button>("Pause_Control/resume_center_container/Resume_Button");
}
eg::Control* Pause_Menu::get_banner() const { return get_node_as<eg::Control>("Pause_Control/choose_banner_margin_container_2"); }
eg::Control* Pause_Menu::get_character_panel() const { return get_node_as<eg::Control>("Pause_Control/Characters_Selection"); }

void Pause_Menu::_ready() {
    // The tap plays on the mount point, which outlives this screen.
    eg::WeakHandle<Node> self(this);
    tap_ = [self] {
        Node* screen = self.get();
        Node* parent = screen ? screen->get_parent() : nullptr;
        GameMaster* gm = screen ? world_master(*screen) : nullptr;
        if (gm && parent) gm->play_one_time_wav_stream(parent, gm->load_audiostream(TAP_SOUND), 0.0, "SFX");
    };
    take_view();
    layout();
}

void Pause_Menu::take_view() {
    if (GameMaster* gm = world_master(*this)) gm->set_resume_button_and_game_view_call(this, get_camera(), get_resume_button(), tap_);
}

void Pause_Menu::layout() {
    GameMaster* gm = world_master(*this);
    if (!gm) return;
    const eg::Vector2 view = gm->viewport_size;
    // The arrangement is drawn for a portrait column: in landscape it is centred, the green
    // continuing at the sides.
    const float column = std::min(view.x, view.y * COLUMN_ASPECT);
    const float margin = view.y * MARGIN;
    eg::Control* banner = get_banner();
    // The banner near the top, most of the column wide. Sized rather than scaled, so that the
    // panel below it starts where it is drawn to end.
    if (banner && banner->get_combined_minimum_size().x > 0.0f) {
        const eg::Vector2 natural = banner->get_combined_minimum_size();
        const eg::Vector2 size(column * 0.9f, column * 0.9f * natural.y / natural.x);
        if (auto* picture = banner->get_node_as<eg::Control>("choose_banner")) {
            picture->set("expand", eg::Variant(true));
            picture->set_custom_minimum_size(size);
        }
        banner->set_size(size);
        banner->set_position(eg::Vector2((view.x - size.x) * 0.5f, margin));
    }
    // The way back to the garden: a big picture button along the bottom, keeping its text.
    float resume_top = view.y - margin;
    if (auto* resume_band = get_node_as<eg::Control>("Pause_Control/resume_center_container")) {
        const float height = dress_resume_button(column * RESUME_SHARE);
        resume_top = view.y - margin - height;
        resume_band->set_position(eg::Vector2(0.0f, resume_top));
        resume_band->set_size(eg::Vector2(view.x, height));
    }
    // The character panel between the two. The panel spans half the column, so that the
    // rule's scale is 1 and the buttons keep the size the selection gives them from the
    // column; its height takes the room left, the rule adding a fifth of the screen's.
    eg::Control* panel = get_character_panel();
    if (!panel || !banner) return;
    const float banner_bottom = banner->get_position().y + banner->get_size().y;
    const float room = resume_top - margin * 0.5f - banner_bottom;
    panel->set_size(eg::Vector2(column * 0.5f, std::max(room - view.y * 0.2f, 0.0f)));
    PortraitColumn scope(*gm, column, true);
    if (auto* characters = dynamic_cast<Characters_Selection*>(panel)) characters->responsive_view();
    gm->set_portrait_control_responsiveness(panel, banner, 0.5f);
}

float Pause_Menu::dress_resume_button(float width) {
    eg::Button* button = get_resume_button();
    eg::ResourceLoader* loader = world_loader(*this);
    if (!button || !loader) return 0.0f;
    auto normal = loader->load_as<eg::Texture2D>(RESUME_PICTURE);
    auto pressed = loader->load_as<eg::Texture2D>(RESUME_PICTURE_PRESSED);
    if (!normal || normal->get_size().x <= 0.0f) return button->get_size().y;
    const eg::Vector2 picture = normal->get_size();
    const float k = width / picture.x;
    auto style = [&](const eg::Ref<eg::Texture2D>& texture) {
        auto box = std::make_shared<eg::TextureStyleBox>();
        box->set_texture(texture ? texture : normal);
        // The text goes on the blank face right of the garden window.
        box->set_content_margin(eg::Side::Left, RESUME_TEXT_LEFT * k);
        box->set_content_margin(eg::Side::Right, RESUME_TEXT_RIGHT * k);
        box->set_content_margin(eg::Side::Top, 0.0f);
        box->set_content_margin(eg::Side::Bottom, 0.0f);
        return box;
    };
    button->add_theme_stylebox_override("normal", style(normal));
    button->add_theme_stylebox_override("hover", style(normal));
    button->add_theme_stylebox_override("pressed", style(pressed));
    const eg::Color ink = eg::Color::from_hex(RESUME_INK);
    for (const char* name : {"font_color", "font_hover_color", "font_pressed_color"}) button->add_theme_color_override(name, ink);
    const float height = picture.y * k;
    button->add_theme_font_size_override("font_size", static_cast<int>(height * 0.34f));
    button->set_custom_minimum_size(eg::Vector2(width, height));
    return height;
}

void Pause_Menu::HUD_pause_event(const eg::Ref<eg::InputEvent>& event) {
    if (event && event->is_action_pressed("ui_cancel")) take_view();
}

}  // namespace game
