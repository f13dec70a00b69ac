/*
 * Gives the event classes their action queries, binding tests, source keys, text forms and
 * factories. In a binding test the incoming event is the receiver and the stored binding is the
 * argument, and the pressed state and strength always come from the incoming event. The action
 * queries go through the map attached to the event, which in turn calls these binding tests.
 * Source keys let Input pair a release with the press it ends.
 */
#include "engine/input/input_event.hpp"

#include "engine/core/class_db.hpp"
#include "engine/input/input_event_key.hpp"
#include "engine/input/input_event_mouse.hpp"
#include "engine/input/input_event_touch.hpp"
#include "engine/input/input_map.hpp"

namespace eg {
namespace {

std::string vec_text(Vector2 v) { return Variant(v).to_string(); }

}  // namespace

EG_REGISTER_CLASS(InputEvent) {}
EG_REGISTER_CLASS(InputEventWithModifiers) {}
EG_REGISTER_CLASS(InputEventAction) {}
EG_REGISTER_CLASS(InputEventKey) {}
EG_REGISTER_CLASS(InputEventMouse) {}
EG_REGISTER_CLASS(InputEventMouseButton) {}
EG_REGISTER_CLASS(InputEventMouseMotion) {}
EG_REGISTER_CLASS(InputEventScreenTouch) {}
EG_REGISTER_CLASS(InputEventScreenDrag) {}

// --- InputEvent ---

bool InputEvent::is_action(std::string_view action) const {
    // An event that has not been given a map belongs to no action.
    return action_map_ && action_map_->event_is_action(*this, action);
}

bool InputEvent::is_action_pressed(std::string_view action, bool allow_echo) const {
    bool pressed = false;
    if (!action_map_ || !action_map_->event_is_action(*this, action, &pressed)) return false;
    // The echo test matters for key repeats: by default callers can ask for the first press alone,
    // or pass allow_echo to accept repeats too.
    return pressed && (allow_echo || !is_echo());
}

bool InputEvent::is_action_released(std::string_view action) const {
    bool pressed = false;
    if (!action_map_ || !action_map_->event_is_action(*this, action, &pressed)) return false;
    // False can mean that the event is not part of the action at all, or that it is a press of it.
    return !pressed;
}

// The fallback matches nothing and leaves both outputs untouched.
bool InputEvent::matches_binding(const InputEvent&, bool*, float*) const { return false; }

namespace {
// Shared by inputs that are either down or up, so strength is exactly 1 or 0. Either pointer may
// be null when the caller does not need that value.
void report(bool pressed_value, bool* pressed, float* strength) {
    if (pressed) *pressed = pressed_value;
    if (strength) *strength = pressed_value ? 1.0f : 0.0f;
}
}  // namespace

// --- InputEventAction ---

std::string InputEventAction::as_text() const { return "Action " + action + (pressed ? " pressed" : " released"); }

bool InputEventAction::matches_binding(const InputEvent& binding, bool* p, float* s) const {
    if (binding.kind() != InputEventKind::Action) return false;
    auto* other = static_cast<const InputEventAction*>(&binding);
    if (other->action != action) return false;
    if (p) *p = pressed;
    // A release reports 0 whatever strength the event still carries.
    if (s) *s = pressed ? strength : 0.0f;
    return true;
}

// --- InputEventKey ---

std::string InputEventKey::as_text() const {
    return "Key " + key_name(keycode) + (pressed ? (echo ? " echo" : " pressed") : " released");
}

bool InputEventKey::matches_binding(const InputEvent& binding, bool* p, float* s) const {
    if (binding.kind() != InputEventKind::Key) return false;
    auto* other = static_cast<const InputEventKey*>(&binding);
    // A binding that has a keycode is compared by keycode alone. The physical code counts only
    // when the binding has no keycode, and a binding with neither matches nothing, so two unknown
    // keys are not taken for the same one.
    bool match = other->keycode != Key::None ? other->keycode == keycode
                                             : other->physical_keycode != Key::None && other->physical_keycode == physical_keycode;
    if (match) report(pressed, p, s);
    return match;
}

// Falls back to the physical code when the keycode is unknown, so such keys still get separate
// sources instead of all sharing the one for None.
std::string InputEventKey::source_key() const {
    return "key:" + std::to_string(static_cast<int32_t>(keycode != Key::None ? keycode : physical_keycode));
}

std::shared_ptr<InputEventKey> InputEventKey::make(Key key, bool pressed, bool echo) {
    auto e = std::make_shared<InputEventKey>();
    e->keycode = key;
    // Both codes are set to the same key; since the keycode comes first in matches_binding, a
    // binding built here is compared by keycode.
    e->physical_keycode = key;
    e->pressed = pressed;
    e->echo = echo;
    // Pressing Shift reports itself as the held modifier; the other modifier flags are left as
    // constructed.
    e->shift_pressed = pressed && key == Key::Shift;
    return e;
}

// --- Mouse ---

std::string InputEventMouseButton::as_text() const {
    return "MouseButton " + std::to_string(static_cast<int32_t>(button_index)) + (pressed ? " pressed at " : " released at ") +
           vec_text(position);
}

bool InputEventMouseButton::matches_binding(const InputEvent& binding, bool* p, float* s) const {
    if (binding.kind() != InputEventKind::MouseButton) return false;
    auto* other = static_cast<const InputEventMouseButton*>(&binding);
    // Only the button is compared; position, modifiers and double clicks play no part in a match.
    if (other->button_index != button_index) return false;
    report(pressed, p, s);
    return true;
}

std::string InputEventMouseButton::source_key() const {
    // The prefix keeps a button apart from a key with the same number, such as "mouse:1" and
    // "key:1".
    return "mouse:" + std::to_string(static_cast<int32_t>(button_index));
}

std::shared_ptr<InputEventMouseButton> InputEventMouseButton::make(MouseButton button, bool pressed, Vector2 at) {
    auto e = std::make_shared<InputEventMouseButton>();
    e->button_index = button;
    e->pressed = pressed;
    e->position = at;
    e->global_position = at;
    // The mask knows only this button. A caller that tracks other held buttons has to overwrite
    // it, as SdlInputTranslator::translate does.
    e->button_mask = pressed ? mouse_button_mask(button) : 0;
    return e;
}

std::string InputEventMouseMotion::as_text() const {
    return "MouseMotion at " + vec_text(position) + " relative " + vec_text(relative);
}

// --- Touch ---

std::string InputEventScreenTouch::as_text() const {
    return "ScreenTouch " + std::to_string(index) + (pressed ? " pressed at " : " released at ") + vec_text(position);
}

// The finger index is not compared, so a touch binding answers to any finger.
bool InputEventScreenTouch::matches_binding(const InputEvent& binding, bool* p, float* s) const {
    if (binding.kind() != InputEventKind::ScreenTouch) return false;
    report(pressed, p, s);
    return true;
}

std::shared_ptr<InputEventScreenTouch> InputEventScreenTouch::make(int index, bool pressed, Vector2 at) {
    auto e = std::make_shared<InputEventScreenTouch>();
    e->index = index;
    e->pressed = pressed;
    e->position = at;
    return e;
}

std::string InputEventScreenDrag::as_text() const {
    return "ScreenDrag " + std::to_string(index) + " at " + vec_text(position) + " relative " + vec_text(relative);
}

}  // namespace eg
