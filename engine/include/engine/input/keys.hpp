// Key codes and mouse buttons of the engine's input events, independent of the platform layer,
// and the key names used by the project settings and the automation scripts ("Left", "A",
// "Space", "Escape", "Shift", "Enter"...).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace eg {

// A key: printable keys carry their upper-case character code, the others a code above SPECIAL.
enum class Key : int32_t {
    None = 0,
    Space = 32,
    Key0 = 48,
    Key1 = 49,
    Key2 = 50,
    Key3 = 51,
    Key4 = 52,
    Key5 = 53,
    Key6 = 54,
    Key7 = 55,
    Key8 = 56,
    Key9 = 57,
    A = 65,
    B = 66,
    C = 67,
    D = 68,
    E = 69,
    F = 70,
    G = 71,
    H = 72,
    I = 73,
    J = 74,
    K = 75,
    L = 76,
    M = 77,
    N = 78,
    O = 79,
    P = 80,
    Q = 81,
    R = 82,
    S = 83,
    T = 84,
    U = 85,
    V = 86,
    W = 87,
    X = 88,
    Y = 89,
    Z = 90,
    SPECIAL = 1 << 22,
    Escape = SPECIAL + 1,
    Tab = SPECIAL + 2,
    Backspace = SPECIAL + 4,
    Enter = SPECIAL + 5,
    KpEnter = SPECIAL + 6,
    Insert = SPECIAL + 7,
    Delete = SPECIAL + 8,
    Pause = SPECIAL + 9,
    Home = SPECIAL + 0x0D,
    End = SPECIAL + 0x0E,
    Left = SPECIAL + 0x0F,
    Up = SPECIAL + 0x10,
    Right = SPECIAL + 0x11,
    Down = SPECIAL + 0x12,
    PageUp = SPECIAL + 0x13,
    PageDown = SPECIAL + 0x14,
    Shift = SPECIAL + 0x15,
    Ctrl = SPECIAL + 0x16,
    Meta = SPECIAL + 0x17,
    Alt = SPECIAL + 0x18,
    F1 = SPECIAL + 33,
    F2 = SPECIAL + 34,
    F3 = SPECIAL + 35,
    F4 = SPECIAL + 36,
    F5 = SPECIAL + 37,
    F6 = SPECIAL + 38,
    F7 = SPECIAL + 39,
    F8 = SPECIAL + 40,
    F9 = SPECIAL + 41,
    F10 = SPECIAL + 42,
    F11 = SPECIAL + 43,
    F12 = SPECIAL + 44,
    Back = SPECIAL + 0x40,  // a phone's back key
    Menu = SPECIAL + 0x41,
};

// Mouse buttons; a wheel step is a press and a release of a wheel button.
enum class MouseButton : int32_t {
    None = 0,
    Left = 1,
    Right = 2,
    Middle = 3,
    WheelUp = 4,
    WheelDown = 5,
    WheelLeft = 6,
    WheelRight = 7,
    Xbutton1 = 8,
    Xbutton2 = 9,
};

// Bit of `button` in a button mask (Left is 1, Right 2, Middle 4...); 0 for None.
constexpr int32_t mouse_button_mask(MouseButton button) {
    return button == MouseButton::None ? 0 : 1 << (static_cast<int32_t>(button) - 1);
}

// The key of a name ("Left", "a", "Space", "Enter" or "Return", "Shift", "F5"...), case
// insensitive; Key::None when unknown.
Key key_from_name(std::string_view name);
// The name of `key` ("Left", "A"...); "Unknown" for codes without a name.
std::string key_name(Key key);

}  // namespace eg
