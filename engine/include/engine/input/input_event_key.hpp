// A key press or release; a held key repeats as echo events.
#pragma once

#include "engine/input/input_event.hpp"
#include "engine/input/keys.hpp"

namespace eg {

class InputEventKey : public InputEventWithModifiers {
    EG_CLASS(InputEventKey, InputEventWithModifiers)
public:
    InputEventKind kind() const override { return InputEventKind::Key; }
    Key keycode = Key::None;           // the key as the keyboard layout names it
    Key physical_keycode = Key::None;  // the key at that place of a US keyboard
    char32_t unicode = 0;              // the character typed, 0 for none
    bool pressed = false;
    bool echo = false;

    bool is_pressed() const override { return pressed; }
    bool is_echo() const override { return echo; }
    std::string as_text() const override;
    // Matches a key binding of the same keycode (or physical keycode); modifiers are ignored,
    // so that Shift plus an arrow still moves.
    bool matches_binding(const InputEvent& binding, bool* pressed, float* strength) const override;
    std::string source_key() const override;

    // A key event, for bindings and injected input.
    static std::shared_ptr<InputEventKey> make(Key key, bool pressed, bool echo = false);
};

}  // namespace eg
