// Pause_Menu: the pause screen, mounted under "Agent_UI" by the compass of the mini-game
// menu. It takes the view with its own camera and pauses the world; its resume button gives
// the view back, and its character panel starts a fresh world with another character.
#pragma once

#include <functional>

#include "engine/render/node_2d.hpp"

namespace eg {
class Button;
class Camera2D;
class Control;
class InputEvent;
}  // namespace eg

namespace game {

class Pause_Menu : public eg::Node2D {
    EG_CLASS(Pause_Menu, eg::Node2D)
public:
    // The tap of the resume button.
    static constexpr const char* TAP_SOUND = "assets/Audio/Effects/button tap.wav";

    // Input handler for the screen's controls: "ui_cancel" takes the view over again and
    // adds one more return handler to the resume button.
    void HUD_pause_event(const eg::Ref<eg::InputEvent>& event);

    // The scene's nodes; null when missing.
    eg::Camera2D* get_camera() const;
    eg::Button* get_resume_button() const;
    eg::Control* get_banner() const;
    eg::Control* get_character_panel() const;

    void _ready() override;

private:
    std::function<void()> tap_;

    void take_view();
    void layout();
};

}  // namespace game
