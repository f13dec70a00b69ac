// The engine's input events: what every device (keys, mouse, touch) becomes before any node
// sees it. An event is a Resource, so it travels in Variants and signals; nodes receive it
// through `_input` and `_unhandled_input`.
//
// Sections: InputEvent, InputEventWithModifiers, InputEventAction.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.hpp"
#include "engine/core/resource.hpp"

namespace eg {

class InputMap;

// The concrete kind of an event, so that matching needs no dynamic casts on the hot path.
enum class InputEventKind { Other, Key, MouseButton, MouseMotion, ScreenTouch, ScreenDrag, Action };

class InputEvent : public Resource {
    EG_CLASS(InputEvent, Resource)
public:
    InputEvent() = default;
    // A copy of the event's data (this class's fields and, through the implicit copies of the
    // subclasses, theirs); a new object without metadata or connections.
    InputEvent(const InputEvent& other) : Resource(), device(other.device), action_map_(other.action_map_) {}

    // Which concrete event this is.
    virtual InputEventKind kind() const { return InputEventKind::Other; }

    // The device that made the event; emulated events carry EMULATED_DEVICE.
    int device = 0;
    static constexpr int EMULATED_DEVICE = -1;

    // True for a press (key down, button down, touch down); false for releases and motions.
    virtual bool is_pressed() const { return false; }
    // True for a key's automatic repeat while held.
    virtual bool is_echo() const { return false; }
    // A readable summary, e.g. "Key Left pressed", for logs and dumps.
    virtual std::string as_text() const { return "InputEvent"; }

    // True when this event is one of `action`'s bindings (pressed or not), by the map that
    // delivered it; false without a map or for an unknown action.
    bool is_action(std::string_view action) const;
    // True when it presses `action`; an echo counts only with `allow_echo`.
    bool is_action_pressed(std::string_view action, bool allow_echo = false) const;
    // True when it releases `action`.
    bool is_action_released(std::string_view action) const;
    // The map the actions are looked up in; set by Input on delivery.
    void set_action_map(std::shared_ptr<const InputMap> map) { action_map_ = std::move(map); }
    const std::shared_ptr<const InputMap>& get_action_map() const { return action_map_; }

    // Whether this event matches `binding` (an event from the map); `pressed` and `strength`
    // (0..1) tell how. Each event kind defines its own rule; the base matches nothing.
    virtual bool matches_binding(const InputEvent& binding, bool* pressed, float* strength) const;
    // A key of the physical source (key, button, finger) so that an action held by two
    // sources is released only when both let go; empty for events that hold nothing.
    virtual std::string source_key() const { return {}; }

    // A copy of this event with its positions mapped by `to_local` (pixels of the viewport to
    // a node's local space) and every other field kept; null for an event without positions,
    // which is delivered as it is.
    virtual Ref<InputEvent> xformed_by(const Transform2D& to_local) const;

private:
    std::shared_ptr<const InputMap> action_map_;
};

// Events that carry the state of the modifier keys.
class InputEventWithModifiers : public InputEvent {
    EG_CLASS(InputEventWithModifiers, InputEvent)
public:
    bool shift_pressed = false;
    bool ctrl_pressed = false;
    bool alt_pressed = false;
    bool meta_pressed = false;
};

// An action pressed or released directly (by code or an automation script).
class InputEventAction : public InputEvent {
    EG_CLASS(InputEventAction, InputEvent)
public:
    std::string action;
    bool pressed = false;
    float strength = 1.0f;

    InputEventKind kind() const override { return InputEventKind::Action; }
    bool is_pressed() const override { return pressed; }
    std::string as_text() const override;
    bool matches_binding(const InputEvent& binding, bool* pressed, float* strength) const override;
    std::string source_key() const override { return "action:" + action; }
};

}  // namespace eg
