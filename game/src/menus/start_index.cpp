#include "menus/start_index.hpp"

#include "engine/audio/audio_stream_player.hpp"
#include "engine/core/class_db.hpp"
#include "engine/core/log.hpp"
#include "engine/ui/base_button.hpp"
#include "menus/menu_services.hpp"
#include "menus/popup_modal.hpp"

namespace game {

EG_REGISTER_CLASS(Start_Index) {
    b.field("credits_button", &Start_Index::credits_button);
    b.field("popup_credits_modal", &Start_Index::popup_credits_modal);
    b.method("responsive_view", &Start_Index::responsive_view);
}

Start_Index::Start_Index() { set_name("Start_Index"); }

eg::BaseButton* Start_Index::get_credits_button() const {
    return credits_button.empty() ? nullptr : get_node_as<eg::BaseButton>(credits_button);
}

Popup_Modal* Start_Index::get_popup_credits_modal() const {
    return popup_credits_modal.empty() ? nullptr : get_node_as<Popup_Modal>(popup_credits_modal);
}

eg::Control* Start_Index::get_part(const char* name) const { return dynamic_cast<eg::Control*>(find_child(name)); }

eg::AudioStreamPlayer* Start_Index::get_ambience_player() const {
    return dynamic_cast<eg::AudioStreamPlayer*>(ambience_player_.get());
}

void Start_Index::_ready() {
    GameMaster* master = game_master_of(*this, "Start_Index");
    // 1. The ambience is a child of the menu: it ends when the world replaces the menu.
    if (master) ambience_player_ = master->get_loop_ogg_stream(this, load_menu_resource<eg::AudioStream>(*this, AMBIENCE), 0.0, "Boot");
    // 2. The credits button toggles the panel.
    eg::BaseButton* button = get_credits_button();
    Popup_Modal* modal = get_popup_credits_modal();
    if (button && modal) button->pressed.connect(modal, &Popup_Modal::credits_modal_state);
    else eg::log_warning("Start_Index: credits_button or popup_credits_modal names nothing; credits are unreachable.");
    // 3. Layout.
    responsive_view();
}

void Start_Index::responsive_view() {
    GameMaster* master = game_master_of(*this, "Start_Index");
    if (!master) return;
    eg::Control* logo = get_part(LOGO);
    eg::Control* banner = get_part(BANNER);
    eg::Control* selection = get_part(SELECTION);
    eg::Control* info = get_part(INFO);
    eg::Control* footer = get_part(FOOTER);
    eg::Control* modal = get_popup_credits_modal();
    if (!logo || !banner || !selection || !info || !footer) {
        eg::log_warning("Start_Index: a part of the menu is missing from the scene; the layout is skipped.");
        return;
    }
    master->set_header_responsiveness(logo, 0.45f, 0.05f);
    master->set_adjacent_responsiveness(banner, logo, 0.58f, true, 0.05f, 0.2f);
    master->set_square_adjacent_responsiveness(selection, banner, 0.5f, false);
    master->set_position_responsiveness(info, footer, 0.7f, 0.93f, false, 0.02f);
    // Without its credits panel (a damaged scene leaves it out) the menu still lays out and
    // plays; the warning at entry has said the credits are unreachable.
    if (modal) master->set_overlap_responsiveness(modal, banner, info);
}

}  // namespace game
