// Touch events: a finger down or up (ScreenTouch) and a finger moving (ScreenDrag). `index`
// numbers the fingers from 0 in the order they came down. Positions are window pixels.
#pragma once

#include "engine/input/input_event.hpp"

namespace eg {

class InputEventScreenTouch : public InputEvent {
    EG_CLASS(InputEventScreenTouch, InputEvent)
public:
    InputEventKind kind() const override { return InputEventKind::ScreenTouch; }
    int index = 0;
    Vector2 position;
    bool pressed = false;
    bool double_tap = false;
    bool canceled = false;

    bool is_pressed() const override { return pressed; }
    std::string as_text() const override;
    // A touch binding matches any finger: "a tap on the screen".
    bool matches_binding(const InputEvent& binding, bool* pressed, float* strength) const override;
    std::string source_key() const override { return "touch:" + std::to_string(index); }
    Ref<InputEvent> xformed_by(const Transform2D& to_local) const override;

    static std::shared_ptr<InputEventScreenTouch> make(int index, bool pressed, Vector2 at = {});
};

class InputEventScreenDrag : public InputEvent {
    EG_CLASS(InputEventScreenDrag, InputEvent)
public:
    InputEventKind kind() const override { return InputEventKind::ScreenDrag; }
    int index = 0;
    Vector2 position;
    Vector2 relative;  // pixels moved since the previous drag event of this finger
    Vector2 velocity;  // pixels per second
    float pressure = 0.0f;

    std::string as_text() const override;
    // Also turns `relative` and `velocity` into the local space (without translation).
    Ref<InputEvent> xformed_by(const Transform2D& to_local) const override;
};

}  // namespace eg
