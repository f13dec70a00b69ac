// Backpack: the one button of the world's heads-up display ("Agent_UI/Backpack"). A press
// opens the backpack and brings the mini-game menu into view; the next press puts both away.
#pragma once

#include "engine/ui/control.hpp"

namespace eg {
class AnimatedSprite2D;
class AnimationPlayer;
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

private:
    // Moves the button inside the backpack so that it is drawn whole on the screen, and puts
    // the menu just above it.
    void keep_button_on_screen(eg::Vector2 view);
};

}  // namespace game
