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
    // The resume button's picture ("back to the garden"); its text goes from RESUME_TEXT_LEFT
    // to RESUME_TEXT_RIGHT from the right edge (picture pixels).
    static constexpr const char* RESUME_PICTURE = "assets/UI/Buttons/garden_return_normal.png";
    static constexpr const char* RESUME_PICTURE_PRESSED = "assets/UI/Buttons/garden_return_pressed.png";
    static constexpr float RESUME_TEXT_LEFT = 250.0f;
    static constexpr float RESUME_TEXT_RIGHT = 30.0f;
    static constexpr const char* RESUME_INK = "#2d1e3e";
    // The layout: the widest share of the height the portrait arrangement takes, the margin at
    // the top and bottom (of the height), the resume button's width (of the column).
    static constexpr float COLUMN_ASPECT = 0.78f;
    static constexpr float MARGIN = 0.04f;
    static constexpr float RESUME_SHARE = 0.6f;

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
    // Gives the resume button its picture at `width` px (its text stays on it); returns its height.
    float dress_resume_button(float width);
};

}  // namespace game
