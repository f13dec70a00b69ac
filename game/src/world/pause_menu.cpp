#include "world/pause_menu.hpp"

#include "core/game_master.hpp"
#include "engine/audio/audio_stream.hpp"
#include "engine/core/handle.hpp"
#include "engine/input/input_event.hpp"
#include "engine/render/camera_2d.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/control.hpp"
#include "world/world_services.hpp"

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
    eg::Control* banner = get_banner();
    const eg::Vector2 view = gm->viewport_size;
    // The banner's place is this screen's own arrangement: near the top, most of the width.
    // Sized rather than scaled, so that the panel below it starts where it is drawn to end.
    if (banner && banner->get_combined_minimum_size().x > 0.0f) {
        const eg::Vector2 natural = banner->get_combined_minimum_size();
        const eg::Vector2 size(view.x * 0.9f, view.x * 0.9f * natural.y / natural.x);
        if (auto* picture = banner->get_node_as<eg::Control>("choose_banner")) {
            picture->set("expand", eg::Variant(true));
            picture->set_custom_minimum_size(size);
        }
        banner->set_size(size);
        banner->set_position(eg::Vector2((view.x - size.x) * 0.5f, view.y * 0.04f));
    }
    if (eg::Control* panel = get_character_panel()) gm->set_portrait_control_responsiveness(panel, banner, 0.5f);
    // The resume button sits centred in a band near the bottom of the screen.
    if (auto* resume = get_node_as<eg::Control>("Pause_Control/resume_center_container")) {
        resume->set_position(eg::Vector2(0.0f, view.y * 0.84f));
        resume->set_size(eg::Vector2(view.x, view.y * 0.1f));
    }
}

void Pause_Menu::HUD_pause_event(const eg::Ref<eg::InputEvent>& event) {
    if (event && event->is_action_pressed("ui_cancel")) take_view();
}

}  // namespace game
