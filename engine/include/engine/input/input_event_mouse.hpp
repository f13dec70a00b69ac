// Mouse events: buttons (wheel steps included, as a press then a release) and motion.
// Positions are in pixels of the window (`position` in the receiving viewport, `global_position`
// on screen; equal until viewports nest).
#pragma once

#include "engine/input/input_event.hpp"
#include "engine/input/keys.hpp"

namespace eg {

class InputEventMouse : public InputEventWithModifiers {
    EG_CLASS(InputEventMouse, InputEventWithModifiers)
public:
    int32_t button_mask = 0;  // buttons held, by mouse_button_mask
    Vector2 position;
    Vector2 global_position;

protected:
    // Maps the positions of `local`, a copy of this event: `position` by `to_local`, while
    // `global_position` keeps the viewport's.
    void localize_into(InputEventMouse& local, const Transform2D& to_local) const;
};

class InputEventMouseButton : public InputEventMouse {
    EG_CLASS(InputEventMouseButton, InputEventMouse)
public:
    InputEventKind kind() const override { return InputEventKind::MouseButton; }
    MouseButton button_index = MouseButton::None;
    bool pressed = false;
    bool double_click = false;
    float factor = 1.0f;  // wheel steps: how far it turned

    bool is_pressed() const override { return pressed; }
    std::string as_text() const override;
    bool matches_binding(const InputEvent& binding, bool* pressed, float* strength) const override;
    std::string source_key() const override;
    Ref<InputEvent> xformed_by(const Transform2D& to_local) const override;

    // A button event at `at`, for bindings and injected input.
    static std::shared_ptr<InputEventMouseButton> make(MouseButton button, bool pressed, Vector2 at = {});
};

class InputEventMouseMotion : public InputEventMouse {
    EG_CLASS(InputEventMouseMotion, InputEventMouse)
public:
    InputEventKind kind() const override { return InputEventKind::MouseMotion; }
    Vector2 relative;  // pixels moved since the previous motion
    Vector2 velocity;  // pixels per second
    float pressure = 0.0f;

    std::string as_text() const override;
    // Also turns `relative` and `velocity` into the local space (without translation).
    Ref<InputEvent> xformed_by(const Transform2D& to_local) const override;
};

}  // namespace eg
