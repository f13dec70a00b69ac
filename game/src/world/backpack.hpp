// Backpack: the one button of the world's heads-up display ("Agent_UI/Backpack"). A press
// opens the backpack and brings the mini-game menu into view; the next press puts both away.
#pragma once

#include <optional>

#include "engine/core/tween.hpp"
#include "engine/ui/control.hpp"

namespace eg {
class AnimatedSprite2D;
class AnimationPlayer;
class Camera2D;
class TextureButton;
}  // namespace eg

namespace game {

class Backpack : public eg::Control {
    EG_CLASS(Backpack, eg::Control)
public:
    // The sound of a press.
    static constexpr const char* BACKPACK_SOUND = "assets/Audio/Effects/backpack open.wav";

    // Lays the backpack out near the bottom right from the viewport metrics.
    void responsive_view();
    // Opens the backpack and the menu when it is closed ("close" playing), else closes both.
    void backpack_menu();
    // The press of "backpack_button": the toggle, then the sound once on the backpack.
    void on_backpack_button_pressed();

    // True while a pointer holds the backpack's button down.
    bool is_button_held() const;
    // Whether the backpack takes pointer input: ignore or pass, on it and on its button.
    void set_pointer_handling(eg::MouseFilter filter);

    // The button, the backpack sprite and the menu's animation player; null when missing.
    eg::TextureButton* get_button() const;
    eg::AnimatedSprite2D* get_sprite() const;
    eg::AnimationPlayer* get_menu_animation() const;

    void _ready() override;

    // How far down the character's camera moves, in world pixels, so that the character,
    // centred on a screen of `view` pixels, stands clear above a menu whose top is at
    // `menu_top` on the screen (never so far that its head leaves the screen).
    static float room_above_menu(const eg::AnimatedSprite2D& character, const eg::Camera2D& camera, eg::Vector2 camera_home,
                                 float menu_top, eg::Vector2 view);
    // The time the camera takes to make room or give it back, seconds.
    static constexpr double ROOM_SECONDS = 0.25;

private:
    std::optional<eg::Vector2> camera_home_;  // the character's camera before the menu moved it
    std::shared_ptr<eg::Tween> room_;

    // Moves the button inside the backpack so that it is drawn whole on the screen, and puts
    // the menu just above it.
    void keep_button_on_screen(eg::Vector2 view);
    // While the menu is open, the character's camera moves so that the menu hides nothing of
    // the character; it moves back when the menu closes.
    void make_room_for_menu(bool open);
};

}  // namespace game
