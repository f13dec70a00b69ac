// Translation of SDL2 events into engine events (no window needed: events are built by hand).
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/input/input_event_key.hpp"
#include "engine/input/input_event_mouse.hpp"
#include "engine/input/input_event_touch.hpp"
#include "engine/input/sdl_input.hpp"

namespace eg {
namespace {

// The window size in pixels, handed to each translate call. SDL gives finger positions as
// fractions from 0 to 1, so they mean nothing without it.
const Vector2 kWindow(375, 812);

TEST(SdlInput, KeyRepeatBecomesEchoAndBothShiftsAreShift) {
    SdlInputTranslator t;
    // The braces zero the whole event, so the fields a test does not set are 0 and not leftover
    // memory.
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = SDLK_LEFT;
    e.key.repeat = 1;
    auto out = t.translate(e, kWindow);
    ASSERT_EQ(out.size(), 1u);
    // The pointer looks into an event owned by out, so out has to stay in scope while k is used.
    auto* k = dynamic_cast<InputEventKey*>(out[0].get());
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->keycode, Key::Left);
    EXPECT_TRUE(k->pressed);
    EXPECT_TRUE(k->echo);
    // The engine has a single Shift key, so both SDL codes must arrive as Key::Shift. The event
    // keeps its type and pressed state from above; only the code and the repeat flag change.
    for (SDL_Keycode shift : {SDLK_LSHIFT, SDLK_RSHIFT}) {
        e.key.keysym.sym = shift;
        e.key.repeat = 0;
        auto s = t.translate(e, kWindow);
        ASSERT_EQ(s.size(), 1u);
        EXPECT_EQ(dynamic_cast<InputEventKey*>(s[0].get())->keycode, Key::Shift);
    }
    e.key.keysym.sym = SDLK_AC_BACK;
    // The returned list is a temporary that lives until the end of the full expression, so the
    // keycode is read within it and no pointer is kept.
    EXPECT_EQ(dynamic_cast<InputEventKey*>(t.translate(e, kWindow)[0].get())->keycode, Key::Back);
    e.key.keysym.sym = SDLK_a;
    EXPECT_EQ(dynamic_cast<InputEventKey*>(t.translate(e, kWindow)[0].get())->keycode, Key::A);
}

TEST(SdlInput, AWheelStepIsAPressAndARelease) {
    SdlInputTranslator t;
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    // A negative y is a step towards the user, which becomes WheelDown. The precise value is set
    // to match, as SDL fills in both.
    e.wheel.y = -1;
    e.wheel.preciseY = -1.0f;
    e.wheel.mouseX = 30;
    e.wheel.mouseY = 40;
    auto out = t.translate(e, kWindow);
    // SDL sends a single event per step and nothing for its end, so the translator adds the
    // release itself, after the press.
    ASSERT_EQ(out.size(), 2u);
    auto* press = dynamic_cast<InputEventMouseButton*>(out[0].get());
    auto* release = dynamic_cast<InputEventMouseButton*>(out[1].get());
    ASSERT_TRUE(press && release);
    EXPECT_EQ(press->button_index, MouseButton::WheelDown);
    EXPECT_TRUE(press->pressed);
    EXPECT_FALSE(release->pressed);
    EXPECT_EQ(press->position, Vector2(30, 40));
}

TEST(SdlInput, FingersAreScaledToTheWindowAndNumberedFromZero) {
    // One translator serves the whole test because it remembers, between calls, which finger has
    // which index.
    SdlInputTranslator t;
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 77;
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.25f;
    e.tfinger.timestamp = 1000;
    auto down = t.translate(e, kWindow);
    ASSERT_EQ(down.size(), 1u);
    auto* touch = dynamic_cast<InputEventScreenTouch*>(down[0].get());
    ASSERT_NE(touch, nullptr);
    EXPECT_EQ(touch->index, 0);
    // (0.5 * 375, 0.25 * 812) = (187.5, 203).
    EXPECT_EQ(touch->position, Vector2(187.5f, 203));
    e.tfinger.fingerId = 78;
    // Finger 77 is still down and holds index 0, so the next finger gets 1.
    EXPECT_EQ(dynamic_cast<InputEventScreenTouch*>(t.translate(e, kWindow)[0].get())->index, 1);

    e.type = SDL_FINGERMOTION;
    e.tfinger.fingerId = 77;
    e.tfinger.dx = 0.1f;
    e.tfinger.dy = 0.0f;
    // SDL timestamps are in milliseconds, so 1100 is 0.1 s after the touch at 1000. The step is
    // 0.1 * 375 = 37.5 pixels.
    e.tfinger.timestamp = 1100;
    auto moved = t.translate(e, kWindow);
    auto* drag = dynamic_cast<InputEventScreenDrag*>(moved[0].get());
    ASSERT_NE(drag, nullptr);
    EXPECT_EQ(drag->index, 0);
    EXPECT_NEAR(drag->relative.x, 37.5f, 1e-4f);
    EXPECT_NEAR(drag->velocity.x, 375.0f, 1e-2f);  // 37.5 pixels in 0.1 s

    // Lifting finger 77 frees index 0 while finger 78 keeps 1. The next finger takes the free 0
    // and not 2, so indices stay small.
    e.type = SDL_FINGERUP;
    auto up = t.translate(e, kWindow);
    EXPECT_FALSE(dynamic_cast<InputEventScreenTouch*>(up[0].get())->pressed);
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 79;
    EXPECT_EQ(dynamic_cast<InputEventScreenTouch*>(t.translate(e, kWindow)[0].get())->index, 0);  // reused
}

TEST(SdlInput, EventsSdlSynthesisesAreDropped) {
    SdlInputTranslator t;
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    // SDL marks mouse events it makes from touches with this id. The finger event arrives as well,
    // so passing both on would report one tap twice.
    e.button.which = SDL_TOUCH_MOUSEID;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    EXPECT_TRUE(t.translate(e, kWindow).empty());
    e.button.which = 0;
    EXPECT_EQ(t.translate(e, kWindow).size(), 1u);
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    // The same rule the other way round: a touch that SDL made from the mouse is dropped.
    f.tfinger.touchId = SDL_MOUSE_TOUCHID;
    EXPECT_TRUE(t.translate(f, kWindow).empty());
    SDL_Event other{};
    // An event type that is no input gives an empty list, so the caller can loop over any result
    // without a check.
    other.type = SDL_WINDOWEVENT;
    EXPECT_TRUE(t.translate(other, kWindow).empty());
}

TEST(SdlInput, HintsAreSwitchedOff) {
    configure_sdl_input_hints();
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_TOUCH_MOUSE_EVENTS), "0");
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_MOUSE_TOUCH_EVENTS), "0");
}

}  // namespace
}  // namespace eg
