#include "da_rode/difficulty_modal.hpp"

#include "core/game_master.hpp"
#include "engine/audio/audio_stream.hpp"
#include "engine/scene/resource_loader.hpp"
#include "engine/ui/box_container.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/margin_container.hpp"
#include "engine/ui/theme.hpp"
#include "world/world_services.hpp"

namespace game {

EG_REGISTER_CLASS(Difficulty_Modal) {
    b.field("close_button", &Difficulty_Modal::close_button_path);
    b.field("difficulty_vbox", &Difficulty_Modal::difficulty_vbox_path);
    b.method("modal_state", &Difficulty_Modal::modal_state);
    b.method("modal_visible", &Difficulty_Modal::modal_visible);
}

eg::BaseButton* Difficulty_Modal::get_close_button() const { return get_node_as<eg::BaseButton>(close_button_path); }
eg::BoxContainer* Difficulty_Modal::get_difficulty_vbox() const { return get_node_as<eg::BoxContainer>(difficulty_vbox_path); }

void Difficulty_Modal::_ready() {
    if (is_visible()) hide();
    if (eg::BaseButton* close = get_close_button()) close->pressed.connect(this, &Difficulty_Modal::modal_state);
}

void Difficulty_Modal::modal_visible(bool state) { set_visible(state); }

void Difficulty_Modal::modal_state() {
    popup_bool_state = !popup_bool_state;
    modal_visible(popup_bool_state);
    if (GameMaster* gm = world_master(*this)) gm->play_one_time_wav_stream(this, gm->load_audiostream(TAP_SOUND), 0.0, "Master");
}

void Difficulty_Modal::set_difficulty(const std::map<int, std::string>& levels, const std::function<void()>& callback) {
    for (const auto& [level, name] : levels) init_buttons(get_difficulty_vbox(), name, callback);
}

void Difficulty_Modal::init_buttons(eg::BoxContainer* box, const std::string& text, const std::function<void()>& callback, bool uppercase) {
    if (!box) return;
    auto& margin = box->add_new_child<eg::MarginContainer>("margin_container");
    margin.set_margin(eg::Side::Top, 10);
    margin.set_margin(eg::Side::Bottom, 10);
    auto& button = margin.add_new_child<eg::Button>("button");
    button.set_text(uppercase ? GameMaster::uppercase(text) : text);
    // The shared button theme, where the package has one.
    if (eg::ResourceLoader* loader = world_loader(*this); loader && loader->exists(BUTTON_THEME))
        button.set_theme(loader->load_as<eg::Theme>(BUTTON_THEME));
    if (callback) button.pressed.connect([callback] { callback(); }, this);
}

}  // namespace game
