// What every button shares: pressing with the left mouse button or a finger, `pressed` when
// the pointer is released over the button (or on the press, in press mode), button_down and
// button_up, the held state, toggling, and disabling. One pointer presses at a time: while a
// mouse button or a finger holds the button, the other pointers are ignored, so the touch and
// mouse events that the input layer makes of one tap press it once.
#pragma once

#include "engine/ui/control.hpp"

namespace eg {

class BaseButton : public Control {
    EG_CLASS(BaseButton, Control)
public:
    enum class ActionMode { ButtonPress = 0, ButtonRelease = 1 };
    // What the button shows.
    enum class DrawMode { Normal = 0, Pressed = 1, Hover = 2, Disabled = 3, HoverPressed = 4 };

    BaseButton();

    // A disabled button takes pointer events (by its filter) but does nothing with them.
    bool is_disabled() const { return disabled_; }
    void set_disabled(bool disabled);
    // Toggle mode: each press flips the pressed state and emits toggled.
    bool is_toggle_mode() const { return toggle_mode_; }
    void set_toggle_mode(bool toggle) { toggle_mode_ = toggle; }
    // In toggle mode the toggled state; else true while a pointer holds the button down.
    bool is_pressed() const { return toggle_mode_ ? toggled_ : held_; }
    // Sets the toggled state (toggle mode only); emits toggled when it changes.
    void set_pressed(bool pressed);
    // True while a pointer holds the button down (in any mode).
    bool is_held() const { return held_; }
    ActionMode get_action_mode() const { return action_mode_; }
    void set_action_mode(ActionMode mode) { action_mode_ = mode; }
    // True: the held button looks pressed even with the pointer moved off it.
    bool is_keep_pressed_outside() const { return keep_pressed_outside_; }
    void set_keep_pressed_outside(bool keep) { keep_pressed_outside_ = keep; }
    // The look for the current state.
    DrawMode get_draw_mode() const;
    // Lets go of a held press without a pressed signal, as when a scroll takes the finger that
    // pressed; nothing when not held.
    void cancel_hold();

    // Signals.
    Signal<> pressed{this, "pressed"};
    Signal<> button_down{this, "button_down"};
    Signal<> button_up{this, "button_up"};
    Signal<bool> toggled{this, "toggled"};

protected:
    // Called on a press, before the pressed signal.
    virtual void _pressed() {}
    // Called when the toggled state changes, before the toggled signal.
    virtual void _toggled(bool /*state*/) {}

    void _gui_input(const Ref<InputEvent>& event) override;
    void visibility_in_tree_changed() override;
    void on_exit_tree() override;

private:
    bool disabled_ = false;
    bool toggle_mode_ = false;
    bool toggled_ = false;
    bool held_ = false;
    bool inside_ = false;  // the holding pointer is over the button
    bool keep_pressed_outside_ = false;
    ActionMode action_mode_ = ActionMode::ButtonRelease;
    int holder_ = 0;  // which pointer holds it: -1 the mouse, else finger index + 1

    void press_down(int pointer, bool inside);
    void release(int pointer, bool inside);
    void fire();
};

}  // namespace eg
