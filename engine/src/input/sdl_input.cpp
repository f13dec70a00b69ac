/*
 * Translates SDL keyboard, mouse and touch events into the engine's own events. translate is
 * called with one SDL event and returns the results in order, possibly none or, for the wheel,
 * several. Between calls the translator remembers the held mouse buttons, the time of the last
 * motion, the fingers that are down and the last tap, so SDL events must be passed in the order
 * they occurred. Copies that SDL makes of touch as mouse, or the reverse, are dropped.
 */
#include "engine/input/sdl_input.hpp"

#include <SDL.h>

#include <cmath>

#include "engine/input/input_event_key.hpp"
#include "engine/input/input_event_mouse.hpp"
#include "engine/input/input_event_touch.hpp"

namespace eg {
namespace {

// Two taps closer than this in time (ms) and space (pixels) make a double tap.
constexpr uint32_t kDoubleTapMs = 300;
constexpr float kDoubleTapDistance = 20.0f;

Key key_from_sdl(SDL_Keycode sym) {
    // SDL codes letters as lower-case ASCII while the engine uses upper case, so 'd' becomes 'A' +
    // 3, which is 'D'. Digits have the same code in both.
    if (sym >= SDLK_a && sym <= SDLK_z) return static_cast<Key>('A' + (sym - SDLK_a));
    if (sym >= SDLK_0 && sym <= SDLK_9) return static_cast<Key>(sym);
    // The offset works only while F1 to F12 are consecutive in Key, as they are in SDL.
    if (sym >= SDLK_F1 && sym <= SDLK_F12) return static_cast<Key>(static_cast<int32_t>(Key::F1) + (sym - SDLK_F1));
    switch (sym) {
        case SDLK_SPACE: return Key::Space;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_TAB: return Key::Tab;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_RETURN: return Key::Enter;
        case SDLK_KP_ENTER: return Key::KpEnter;
        case SDLK_INSERT: return Key::Insert;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_PAUSE: return Key::Pause;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        case SDLK_LEFT: return Key::Left;
        case SDLK_UP: return Key::Up;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_DOWN: return Key::Down;
        case SDLK_PAGEUP: return Key::PageUp;
        case SDLK_PAGEDOWN: return Key::PageDown;
        // Left and right modifiers are merged into one key, so bindings cannot tell them apart.
        case SDLK_LSHIFT: case SDLK_RSHIFT: return Key::Shift;
        case SDLK_LCTRL: case SDLK_RCTRL: return Key::Ctrl;
        case SDLK_LALT: case SDLK_RALT: return Key::Alt;
        case SDLK_LGUI: case SDLK_RGUI: return Key::Meta;
        case SDLK_AC_BACK: return Key::Back;
        case SDLK_MENU: case SDLK_APPLICATION: return Key::Menu;
        default: return Key::None;
    }
}

MouseButton button_from_sdl(uint8_t button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return MouseButton::Left;
        case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
        case SDL_BUTTON_RIGHT: return MouseButton::Right;
        case SDL_BUTTON_X1: return MouseButton::Xbutton1;
        case SDL_BUTTON_X2: return MouseButton::Xbutton2;
        // Other buttons become None, which translate drops.
        default: return MouseButton::None;
    }
}

int32_t mask_from_sdl(uint32_t state) {
    int32_t mask = 0;
    if (state & SDL_BUTTON_LMASK) mask |= mouse_button_mask(MouseButton::Left);
    if (state & SDL_BUTTON_MMASK) mask |= mouse_button_mask(MouseButton::Middle);
    if (state & SDL_BUTTON_RMASK) mask |= mouse_button_mask(MouseButton::Right);
    if (state & SDL_BUTTON_X1MASK) mask |= mouse_button_mask(MouseButton::Xbutton1);
    if (state & SDL_BUTTON_X2MASK) mask |= mouse_button_mask(MouseButton::Xbutton2);
    return mask;
}

void set_modifiers(InputEventWithModifiers& e, uint16_t mod) {
    // Each of these SDL masks covers both the left and the right key.
    e.shift_pressed = (mod & KMOD_SHIFT) != 0;
    e.ctrl_pressed = (mod & KMOD_CTRL) != 0;
    e.alt_pressed = (mod & KMOD_ALT) != 0;
    e.meta_pressed = (mod & KMOD_GUI) != 0;
}

// Seconds between two SDL time stamps; a first or simultaneous sample counts as one frame.
float seconds_between(uint32_t from_ms, uint32_t to_ms, bool had_previous) {
    // The fallback keeps the velocity divisions from dividing by zero, and the comparison guards
    // the unsigned subtraction below against wrapping.
    if (!had_previous || to_ms <= from_ms) return 1.0f / 60.0f;
    return static_cast<float>(to_ms - from_ms) / 1000.0f;
}

}  // namespace

// Turns off SDL's own conversion between touch and mouse. Input::emulate does that job, and with
// both active one touch could arrive twice.
void configure_sdl_input_hints() {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

// Returns the lowest index not in use. With fingers 0, 1 and 2 down, lifting 1 makes the next
// finger 1 again. Index 0 matters most, as Input emulates the mouse from that finger alone.
int SdlInputTranslator::free_finger_index() const {
    for (int i = 0;; ++i) {
        bool taken = false;
        for (const auto& [id, f] : fingers_) taken |= f.index == i;
        if (!taken) return i;
    }
}

std::vector<Ref<InputEvent>> SdlInputTranslator::translate(const SDL_Event& event, Vector2 window_size) {
    std::vector<Ref<InputEvent>> out;
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const SDL_KeyboardEvent& k = event.key;
            auto e = std::make_shared<InputEventKey>();
            e->keycode = key_from_sdl(k.keysym.sym);
            e->physical_keycode = key_from_sdl(SDL_GetKeyFromScancode(k.keysym.scancode));
            // One known code is enough, because the source key falls back to the physical one; a
            // key with neither could not be told from others.
            if (e->keycode == Key::None && e->physical_keycode == Key::None) break;
            e->pressed = k.state == SDL_PRESSED;
            e->echo = k.repeat != 0;
            set_modifiers(*e, k.keysym.mod);
            out.push_back(e);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const SDL_MouseButtonEvent& b = event.button;
            if (b.which == SDL_TOUCH_MOUSEID) break;  // SDL's own copy of a touch
            MouseButton button = button_from_sdl(b.button);
            if (button == MouseButton::None) break;
            bool pressed = b.state == SDL_PRESSED;
            int32_t bit = mouse_button_mask(button);
            // An SDL button event names only the button that changed, so the full set of held
            // buttons is tracked here.
            mouse_mask_ = pressed ? (mouse_mask_ | bit) : (mouse_mask_ & ~bit);
            auto e = InputEventMouseButton::make(button, pressed, Vector2(static_cast<float>(b.x), static_cast<float>(b.y)));
            e->button_mask = mouse_mask_;
            // A third quick click also counts as double, and a release never does.
            e->double_click = pressed && b.clicks >= 2;
            set_modifiers(*e, static_cast<uint16_t>(SDL_GetModState()));
            out.push_back(e);
            break;
        }
        case SDL_MOUSEWHEEL: {
            const SDL_MouseWheelEvent& w = event.wheel;
            if (w.which == SDL_TOUCH_MOUSEID) break;
            // SDL reverses the signs when it reports a flipped direction; this turns them back.
            float flip = w.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            float y = w.preciseY * flip, x = w.preciseX * flip;
            Vector2 at(static_cast<float>(w.mouseX), static_cast<float>(w.mouseY));
            // A wheel has no release of its own, so each step is sent as a press followed at once
            // by a release. The amount travels in factor: y = 2 gives one WheelUp pair with factor
            // 2, not two pairs.
            auto step = [&](MouseButton button, float amount) {
                for (bool pressed : {true, false}) {
                    auto e = InputEventMouseButton::make(button, pressed, at);
                    // The wheel bit is set only in the press event and never enters mouse_mask_.
                    e->button_mask = mouse_mask_ | (pressed ? mouse_button_mask(button) : 0);
                    e->factor = std::fabs(amount);
                    out.push_back(e);
                }
            };
            if (y > 0.0f) step(MouseButton::WheelUp, y);
            if (y < 0.0f) step(MouseButton::WheelDown, y);
            // Both axes can move in one event: y = 1 with x = -0.5 gives a WheelUp pair and then a
            // WheelLeft pair with factor 0.5.
            if (x > 0.0f) step(MouseButton::WheelRight, x);
            if (x < 0.0f) step(MouseButton::WheelLeft, x);
            break;
        }
        case SDL_MOUSEMOTION: {
            const SDL_MouseMotionEvent& m = event.motion;
            if (m.which == SDL_TOUCH_MOUSEID) break;
            auto e = std::make_shared<InputEventMouseMotion>();
            e->position = e->global_position = Vector2(static_cast<float>(m.x), static_cast<float>(m.y));
            e->relative = Vector2(static_cast<float>(m.xrel), static_cast<float>(m.yrel));
            // Pixels per second: 8 pixels in 16 ms make 500. The old time stamp is needed here, so
            // it is replaced only afterwards.
            e->velocity = e->relative / seconds_between(last_motion_ms_, m.timestamp, had_motion_);
            e->button_mask = mask_from_sdl(m.state);
            // Motion carries the complete button state, which corrects the tracked mask if a
            // button event was missed.
            mouse_mask_ = e->button_mask;
            set_modifiers(*e, static_cast<uint16_t>(SDL_GetModState()));
            last_motion_ms_ = m.timestamp;
            had_motion_ = true;
            out.push_back(e);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            const SDL_TouchFingerEvent& f = event.tfinger;
            if (f.touchId == SDL_MOUSE_TOUCHID) break;  // SDL's own copy of the mouse
            // SDL gives finger positions as fractions of the window, so 0.5 in a window 800 wide
            // is 400.
            Vector2 at(f.x * window_size.x, f.y * window_size.y);
            auto found = fingers_.find(f.fingerId);
            if (found == fingers_.end()) {
                if (event.type == SDL_FINGERUP) break;  // never saw it come down
                // The free index is worked out before the new entry is inserted, so the finger
                // does not count itself as taken.
                found = fingers_.emplace(f.fingerId, Finger{free_finger_index(), f.timestamp}).first;
                // Zero marks a finger first seen while moving, so its first velocity uses the
                // one-frame fallback.
                if (event.type == SDL_FINGERMOTION) found->second.last_ms = 0;
            }
            Finger& finger = found->second;
            if (event.type == SDL_FINGERMOTION) {
                auto e = std::make_shared<InputEventScreenDrag>();
                e->index = finger.index;
                e->position = at;
                e->relative = Vector2(f.dx * window_size.x, f.dy * window_size.y);
                e->velocity = e->relative / seconds_between(finger.last_ms, f.timestamp, finger.last_ms != 0);
                e->pressure = f.pressure;
                finger.last_ms = f.timestamp;
                out.push_back(e);
                break;
            }
            bool pressed = event.type == SDL_FINGERDOWN;
            auto e = InputEventScreenTouch::make(finger.index, pressed, at);
            if (pressed) {
                // Measured from press to press, whichever finger made them. Nearby presses at 1000
                // and 1250 ms make a double tap, and one at 1400 counts as double too, since every
                // press becomes the new reference.
                e->double_tap = had_tap_ && f.timestamp - last_tap_ms_ <= kDoubleTapMs &&
                                at.distance_to(last_tap_position_) <= kDoubleTapDistance;
                had_tap_ = true;
                last_tap_ms_ = f.timestamp;
                last_tap_position_ = at;
            } else {
                // Erased only after the event has taken its index, which is then free for the next
                // finger.
                fingers_.erase(found);
            }
            out.push_back(e);
            break;
        }
        default:
            break;
    }
    return out;
}

}  // namespace eg
