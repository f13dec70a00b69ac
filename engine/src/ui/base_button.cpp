/*
 * Turns mouse and touch events into a press held by one pointer at a time, and reports it through
 * signals and virtual hooks. A press inside starts the hold, motion of the same pointer updates
 * whether it is still inside, and its release ends the hold; the action fires at one end or the
 * other, depending on the action mode. Handlers may destroy the button, so a weak handle is
 * checked before members are touched again after a signal or hook.
 */
#include "engine/ui/base_button.hpp"

#include "engine/core/class_db.hpp"
#include "engine/input/input_event_mouse.hpp"
#include "engine/input/input_event_touch.hpp"

namespace eg {

EG_REGISTER_CLASS(BaseButton) {
    b.property("disabled", &BaseButton::is_disabled, &BaseButton::set_disabled);
    b.property("toggle_mode", &BaseButton::is_toggle_mode, &BaseButton::set_toggle_mode);
    b.property("button_pressed", &BaseButton::is_pressed, &BaseButton::set_pressed);
    b.property("action_mode", &BaseButton::get_action_mode, &BaseButton::set_action_mode);
    b.property("keep_pressed_outside", &BaseButton::is_keep_pressed_outside, &BaseButton::set_keep_pressed_outside);
    b.method("is_pressed", &BaseButton::is_pressed);
    b.signal("pressed").signal("button_down").signal("button_up").signal("toggled");
}

namespace {
// Touches use index + 1, so finger 0 is pointer 1; that leaves 0 for no holder and keeps the mouse
// apart from fingers.
constexpr int MOUSE_POINTER = -1;
}

BaseButton::BaseButton() = default;

void BaseButton::set_disabled(bool disabled) {
    if (disabled == disabled_) return;
    disabled_ = disabled;
    // Drops the hold without button_up or pressed; the later release finds nothing held and is
    // ignored.
    if (disabled_) cancel_hold();
}

void BaseButton::set_pressed(bool pressed_state) {
    // Has no effect while toggle mode is off, so that must be set first. A change made here emits
    // toggled but not pressed.
    if (!toggle_mode_ || pressed_state == toggled_) return;
    toggled_ = pressed_state;
    WeakHandle<BaseButton> self(this);
    _toggled(toggled_);
    if (self) toggled.emit(toggled_);
}

BaseButton::DrawMode BaseButton::get_draw_mode() const {
    if (disabled_) return DrawMode::Disabled;
    // Dragging outside drops the pressed look unless keep_pressed_outside is set; that setting
    // affects the look and not whether a release fires.
    const bool held_look = held_ && (inside_ || keep_pressed_outside_);
    if (held_look) return DrawMode::Pressed;
    if (toggle_mode_ && toggled_) return is_hovered() ? DrawMode::HoverPressed : DrawMode::Pressed;
    return is_hovered() ? DrawMode::Hover : DrawMode::Normal;
}

void BaseButton::_gui_input(const Ref<InputEvent>& event) {
    if (auto* mb = dynamic_cast<InputEventMouseButton*>(event.get())) {
        if (mb->button_index != MouseButton::Left) return;
        if (mb->pressed)
            press_down(MOUSE_POINTER, has_point(mb->position));
        else
            release(MOUSE_POINTER, has_point(mb->position));
    } else if (auto* mm = dynamic_cast<InputEventMouseMotion*>(event.get())) {
        if (held_ && holder_ == MOUSE_POINTER) inside_ = has_point(mm->position);
    } else if (auto* st = dynamic_cast<InputEventScreenTouch*>(event.get())) {
        if (st->canceled) {
            if (held_ && holder_ == st->index + 1) cancel_hold();
        } else if (st->pressed) {
            press_down(st->index + 1, has_point(st->position));
        } else {
            release(st->index + 1, has_point(st->position));
        }
    } else if (auto* sd = dynamic_cast<InputEventScreenDrag*>(event.get())) {
        if (held_ && holder_ == sd->index + 1) inside_ = has_point(sd->position);
    }
}

void BaseButton::press_down(int pointer, bool inside) {
    // A second finger is ignored while another pointer holds the button, so its release cannot end
    // the first one's hold.
    if (disabled_ || held_ || !inside) return;
    held_ = true;
    holder_ = pointer;
    inside_ = true;
    WeakHandle<BaseButton> self(this);
    button_down.emit();
    if (self && action_mode_ == ActionMode::ButtonPress) fire();
}

void BaseButton::release(int pointer, bool inside) {
    if (!held_ || holder_ != pointer) return;
    // Cleared before the signal, so a button_up handler already sees the button as released.
    held_ = false;
    holder_ = 0;
    inside_ = false;
    WeakHandle<BaseButton> self(this);
    button_up.emit();
    // `disabled_` is read after button_up because a handler may have just disabled the button.
    if (self && action_mode_ == ActionMode::ButtonRelease && inside && !disabled_) fire();
}

void BaseButton::fire() {
    WeakHandle<BaseButton> self(this);
    if (toggle_mode_) {
        // The toggle flips before the hooks and signals run, so pressed handlers read the new
        // state.
        toggled_ = !toggled_;
        _toggled(toggled_);
        if (!self) return;
        toggled.emit(toggled_);
        if (!self) return;
    }
    _pressed();
    if (self) pressed.emit();
}

void BaseButton::cancel_hold() {
    held_ = false;
    holder_ = 0;
    inside_ = false;
}

void BaseButton::visibility_in_tree_changed() {
    // A hidden button may not get the release, and a leftover hold would block later presses.
    if (!is_visible_in_tree()) cancel_hold();
}

void BaseButton::on_exit_tree() {
    cancel_hold();
    Control::on_exit_tree();
}

}  // namespace eg
