/*
 * Keeps polled input state, such as held keys, mouse position and actions, in step with a stream
 * of events, and forwards the events to a sink. An event enters through parse_input_event, which
 * attaches the action map, updates the state, delivers the event and may then derive a mouse or
 * touch twin that takes the same path marked as emulated. An action counts as held while at least
 * one source, such as a key, still holds it. Frame stamps taken when that changes answer the just
 * pressed and just released queries.
 */
#include "engine/input/input.hpp"

#include <algorithm>
#include <cmath>

#include "engine/input/input_event_key.hpp"
#include "engine/input/input_event_mouse.hpp"
#include "engine/input/input_event_touch.hpp"

namespace eg {

// A null map is replaced by an empty one, so the other methods use map_ without checking it.
Input::Input(std::shared_ptr<const InputMap> map) : map_(map ? std::move(map) : std::make_shared<InputMap>()) {}

void Input::parse_input_event(const Ref<InputEvent>& event) {
    if (!event) return;
    // Without a map the event's own is_action queries return false, so this has to come before
    // delivery.
    event->set_action_map(map_);
    // State is updated before delivery, so a sink that polls this object already sees the effect
    // of the event it was handed.
    update_state(*event);
    deliver(event);
    // An emulated event is not emulated again. With both directions switched on, a touch would
    // otherwise become a mouse event, then a touch, without end.
    if (event->device != InputEvent::EMULATED_DEVICE) emulate(*event);
}

void Input::deliver(const Ref<InputEvent>& event) {
    if (sink_) sink_(event);
}

void Input::update_state(const InputEvent& event) {
    switch (event.kind()) {
        case InputEventKind::Key: {
            auto& k = static_cast<const InputEventKey&>(event);
            // Returning here also skips the action matching below, so a repeat cannot touch the
            // sources or frame stamps.
            if (k.echo) return;  // a repeat changes nothing that is held
            if (k.pressed) keys_.insert(k.keycode);
            else keys_.erase(k.keycode);
            break;
        }
        case InputEventKind::MouseButton: {
            auto& b = static_cast<const InputEventMouseButton&>(event);
            mouse_position_ = b.position;
            int32_t bit = mouse_button_mask(b.button_index);
            // Wheel steps are buttons that are not held down, so they stay out of the held mask.
            bool wheel = b.button_index >= MouseButton::WheelUp && b.button_index <= MouseButton::WheelRight;
            if (!wheel) mouse_mask_ = b.pressed ? (mouse_mask_ | bit) : (mouse_mask_ & ~bit);
            break;
        }
        case InputEventKind::MouseMotion:
            mouse_position_ = static_cast<const InputEventMouseMotion&>(event).position;
            break;
        case InputEventKind::ScreenTouch:
            // The touch reaches the sink before its emulated mouse event does, so the position is
            // moved here already. Only finger 0 drives the mouse.
            if (auto& t = static_cast<const InputEventScreenTouch&>(event); mouse_from_touch_ && t.index == 0)
                mouse_position_ = t.position;
            break;
        case InputEventKind::ScreenDrag:
            if (auto& d = static_cast<const InputEventScreenDrag&>(event); mouse_from_touch_ && d.index == 0)
                mouse_position_ = d.position;
            break;
        default:
            break;
    }
    // The key names the input that holds an action, for example "key:65" for A. Press and release
    // must yield the same text, or the release would not remove what the press stored.
    std::string source = event.source_key();
    if (source.empty()) return;
    matches_.clear();
    map_->collect_matches(event, matches_);
    for (const InputMap::ActionMatch& m : matches_) {
        ActionState& st = actions_[*m.action];
        // Stamps are set only when the first source arrives or the last one leaves. With A and
        // Left both bound to ui_left, letting go of A while Left is down changes neither stamp.
        bool was_held = !st.sources.empty();
        if (m.pressed) st.sources[source] = m.strength;
        else st.sources.erase(source);
        bool held = !st.sources.empty();
        if (held && !was_held) st.pressed_frame = frame_;
        if (!held && was_held) st.released_frame = frame_;
    }
    // An action event whose action is in the map was matched by name in the loop above, so only
    // unknown actions are left to record here.
    if (event.kind() != InputEventKind::Action) return;
    if (auto* a = static_cast<const InputEventAction*>(&event); !map_->has_action(a->action)) {
        // An action the map does not know still counts for the queries.
        ActionState& st = actions_[a->action];
        bool was_held = !st.sources.empty();
        if (a->pressed) st.sources[source] = a->strength;
        else st.sources.erase(source);
        if (!st.sources.empty() && !was_held) st.pressed_frame = frame_;
        if (st.sources.empty() && was_held) st.released_frame = frame_;
    }
}

// Derives at most one event from the given one and feeds it back through parse_input_event, so it
// updates state and reaches the sink like a real one.
void Input::emulate(const InputEvent& event) {
    if (mouse_from_touch_) {
        if (auto* t = event.kind() == InputEventKind::ScreenTouch ? static_cast<const InputEventScreenTouch*>(&event) : nullptr;
            t && t->index == 0) {
            auto b = InputEventMouseButton::make(MouseButton::Left, t->pressed, t->position);
            b->device = InputEvent::EMULATED_DEVICE;
            b->double_click = t->double_tap;
            parse_input_event(b);
            return;
        }
        if (auto* d = event.kind() == InputEventKind::ScreenDrag ? static_cast<const InputEventScreenDrag*>(&event) : nullptr;
            d && d->index == 0) {
            auto m = std::make_shared<InputEventMouseMotion>();
            m->device = InputEvent::EMULATED_DEVICE;
            m->position = m->global_position = d->position;
            m->relative = d->relative;
            m->velocity = d->velocity;
            m->pressure = d->pressure;
            // A dragging finger stands for a mouse moved with the left button held.
            m->button_mask = mouse_button_mask(MouseButton::Left);
            parse_input_event(m);
            return;
        }
    }
    if (touch_from_mouse_) {
        if (auto* b = event.kind() == InputEventKind::MouseButton ? static_cast<const InputEventMouseButton*>(&event) : nullptr;
            b && b->button_index == MouseButton::Left) {
            auto t = InputEventScreenTouch::make(0, b->pressed, b->position);
            t->device = InputEvent::EMULATED_DEVICE;
            t->double_tap = b->double_click;
            parse_input_event(t);
            return;
        }
        // Motion without the left button is a hover, which has no touch counterpart, so it yields
        // no drag.
        if (auto* m = event.kind() == InputEventKind::MouseMotion ? static_cast<const InputEventMouseMotion*>(&event) : nullptr;
            m && (m->button_mask & mouse_button_mask(MouseButton::Left))) {
            auto d = std::make_shared<InputEventScreenDrag>();
            d->device = InputEvent::EMULATED_DEVICE;
            d->position = m->position;
            d->relative = m->relative;
            d->velocity = m->velocity;
            d->pressure = m->pressure;
            parse_input_event(d);
        }
    }
}

bool Input::is_action_pressed(std::string_view action) const {
    auto it = actions_.find(action);
    return it != actions_.end() && !it->second.sources.empty();
}

bool Input::is_action_just_pressed(std::string_view action) const {
    auto it = actions_.find(action);
    // The sources are not checked, so a tap pressed and released within one frame is still seen as
    // just pressed.
    return it != actions_.end() && it->second.pressed_frame == frame_;
}

bool Input::is_action_just_released(std::string_view action) const {
    auto it = actions_.find(action);
    // An action released and pressed again in the same frame is held, so it does not count as just
    // released.
    return it != actions_.end() && it->second.released_frame == frame_ && it->second.sources.empty();
}

float Input::get_action_strength(std::string_view action) const {
    auto it = actions_.find(action);
    if (it == actions_.end()) return 0.0f;
    float s = 0.0f;
    // The strongest source wins rather than the sum: sources at 0.4 and 1.0 give 1.0.
    for (const auto& [source, strength] : it->second.sources) s = std::max(s, strength);
    return s;
}

float Input::get_axis(std::string_view negative, std::string_view positive) const {
    return get_action_strength(positive) - get_action_strength(negative);
}

Vector2 Input::get_vector(std::string_view negative_x, std::string_view positive_x, std::string_view negative_y,
                          std::string_view positive_y, float deadzone) const {
    Vector2 v(get_axis(negative_x, positive_x), get_axis(negative_y, positive_y));
    // A negative deadzone asks for the average of the four actions' own deadzones.
    if (deadzone < 0.0f) {
        deadzone = 0.25f * (map_->action_get_deadzone(negative_x) + map_->action_get_deadzone(positive_x) +
                            map_->action_get_deadzone(negative_y) + map_->action_get_deadzone(positive_y));
    }
    float length = v.length();
    // This also catches a zero vector when the deadzone is 0, so the divisions by length below are
    // never by zero.
    if (length <= deadzone) return {};
    // Two full axes give (1, 1) with length about 1.41, cut back to about (0.71, 0.71) so that
    // diagonals are not faster.
    if (length > 1.0f) return v / length;
    // Rescale so that the edge of the deadzone is 0 and full deflection is 1.
    float scaled = (length - deadzone) / (1.0f - deadzone);
    return v * (scaled / length);
}

// Goes through parse_input_event, so the sink gets the event just as it would from a device.
void Input::action_press(const std::string& action, float strength) {
    auto e = std::make_shared<InputEventAction>();
    e->action = action;
    e->pressed = true;
    e->strength = strength;
    parse_input_event(e);
}

void Input::action_release(const std::string& action) {
    auto e = std::make_shared<InputEventAction>();
    e->action = action;
    e->pressed = false;
    parse_input_event(e);
}

// Clears the state directly and sends no events to the sink. Actions that were held get a release
// stamp, so is_action_just_released reports them this frame; the mouse position is kept.
void Input::release_all() {
    for (auto& [name, st] : actions_) {
        if (!st.sources.empty()) st.released_frame = frame_;
        st.sources.clear();
    }
    keys_.clear();
    mouse_mask_ = 0;
}

}  // namespace eg
