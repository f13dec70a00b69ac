// The input state service: held and "just" actions across frames, echoes, vectors, bindings.
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_event_key.hpp"
#include "engine/input/input_event_mouse.hpp"
#include "engine/input/input_event_touch.hpp"

namespace eg {
namespace {

// googletest builds a new fixture for each test, so held keys and frame numbers do not carry over
// from one test to the next. SetUp loads the default bindings into the map before the Input is
// built on it; the ui_ names used below come from those defaults.
struct InputFixture : ::testing::Test {
    std::shared_ptr<InputMap> map = std::make_shared<InputMap>();
    std::unique_ptr<Input> input;
    void SetUp() override {
        map->load_defaults();
        input = std::make_unique<Input>(map);
    }
    // Sends a key event through parse_input_event, the same entry that the touch and mouse tests
    // use. The event itself is dropped afterwards, so a test that wants to question the event has
    // to make its own.
    void key(Key k, bool pressed, bool echo = false) { input->parse_input_event(InputEventKey::make(k, pressed, echo)); }
};

TEST_F(InputFixture, JustPressedHoldsForTheFrameOfThePressOnlyAndEchoesNeverRetrigger) {
    input->set_frame(1);
    key(Key::Space, true);
    EXPECT_TRUE(input->is_action_pressed("ui_skip"));
    EXPECT_TRUE(input->is_action_just_pressed("ui_skip"));
    // The new frame number has to end "just pressed" while the action stays held. The echo that
    // follows is a second press event for the same key and must not start it again.
    input->set_frame(2);
    key(Key::Space, true, true);  // the key repeats while held
    EXPECT_TRUE(input->is_action_pressed("ui_skip"));
    EXPECT_FALSE(input->is_action_just_pressed("ui_skip"));
    input->set_frame(3);
    key(Key::Space, false);
    EXPECT_FALSE(input->is_action_pressed("ui_skip"));
    EXPECT_TRUE(input->is_action_just_released("ui_skip"));
    // No event arrives in frame 4, so the change of frame number alone has to end "just released".
    input->set_frame(4);
    EXPECT_FALSE(input->is_action_just_released("ui_skip"));
}

TEST_F(InputFixture, APressAndReleaseInOneFrameStillCountsAsJustPressed) {
    input->set_frame(7);
    // Both events fall in frame 7. The release clears the held state but must leave the mark of
    // the press, or code that asks once a frame would miss a quick tap.
    key(Key::Enter, true);
    key(Key::Enter, false);
    EXPECT_TRUE(input->is_action_just_pressed("ui_skip"));
    EXPECT_FALSE(input->is_action_pressed("ui_skip"));
}

TEST_F(InputFixture, AnActionHeldByTwoBindingsIsReleasedWhenBothLetGo) {
    // Left and A are both bound to ui_left. Letting go of Left must not clear the action while A
    // is down; it ends with the second release. No frame is set because only held state is asked
    // for here.
    key(Key::Left, true);
    key(Key::A, true);
    key(Key::Left, false);
    EXPECT_TRUE(input->is_action_pressed("ui_left"));
    key(Key::A, false);
    EXPECT_FALSE(input->is_action_pressed("ui_left"));
    EXPECT_FALSE(input->is_key_pressed(Key::A));
}

TEST_F(InputFixture, EventsAnswerForTheirActions) {
    // The test keeps the pointer so that it can question the event after delivery. Parsing has to
    // come first, because it is what lets the event answer for actions.
    auto press = InputEventKey::make(Key::W, true);
    input->parse_input_event(press);
    EXPECT_TRUE(press->is_action("ui_up"));
    EXPECT_TRUE(press->is_action_pressed("ui_up"));
    EXPECT_FALSE(press->is_action_pressed("ui_down"));
    // An action name the map does not hold answers false, so callers need not look it up first.
    EXPECT_FALSE(press->is_action("no_such_action"));
    auto echo = InputEventKey::make(Key::W, true, true);
    input->parse_input_event(echo);
    EXPECT_FALSE(echo->is_action_pressed("ui_up"));
    // The second argument lets echoes count as presses. Without it the same event answers false,
    // as the line above shows.
    EXPECT_TRUE(echo->is_action_pressed("ui_up", true));
    auto release = InputEventKey::make(Key::W, false);
    input->parse_input_event(release);
    EXPECT_TRUE(release->is_action_released("ui_up"));
    // Modifiers do not spoil a match: Shift held while pressing Right still moves right.
    auto shifted = InputEventKey::make(Key::Right, true);
    // The modifier is a plain field that this make call does not take, so it is set by hand before
    // the event is delivered.
    shifted->shift_pressed = true;
    input->parse_input_event(shifted);
    EXPECT_TRUE(shifted->is_action_pressed("ui_right"));
    // An event nobody delivered knows no actions.
    EXPECT_FALSE(InputEventKey::make(Key::W, true)->is_action("ui_up"));
    // A tap anywhere skips; the phone's back key cancels.
    auto tap = InputEventScreenTouch::make(2, true, Vector2(5, 5));
    // Index 2 shows that the match does not depend on it being the first finger.
    input->parse_input_event(tap);
    EXPECT_TRUE(tap->is_action_pressed("ui_skip"));
    auto back = InputEventKey::make(Key::Back, true);
    input->parse_input_event(back);
    EXPECT_TRUE(back->is_action_pressed("ui_cancel"));
}

TEST_F(InputFixture, GetVectorIsNormalisedWithADeadzone) {
    // With nothing held there is no length to divide by, so the answer has to be exactly (0, 0).
    EXPECT_EQ(input->get_vector("ui_left", "ui_right", "ui_up", "ui_down"), Vector2());
    key(Key::Right, true);
    key(Key::Up, true);
    Vector2 v = input->get_vector("ui_left", "ui_right", "ui_up", "ui_down");
    // Right and Up together give (1, -1), whose length is about 1.41421. Dividing by it gives
    // 0.70710677 on each axis. Y is negative because "ui_up" is passed as the negative side.
    EXPECT_NEAR(v.x, 0.70710677f, 1e-6f);
    EXPECT_NEAR(v.y, -0.70710677f, 1e-6f);
    key(Key::Up, false);
    // One key alone already has length 1, so it passes through unchanged and can be compared
    // exactly.
    EXPECT_EQ(input->get_vector("ui_left", "ui_right", "ui_up", "ui_down"), Vector2(1, 0));
    // Analogue strengths: inside the deadzone nothing, beyond it rescaled.
    input->action_press("stick_right", 0.4f);
    EXPECT_EQ(input->get_vector("stick_left", "stick_right", "stick_up", "stick_down", 0.5f), Vector2());
    // The second press replaces the strength of 0.4; the two do not add up. The range from 0.5 to
    // 1 is stretched to 0 to 1, so the result is (0.75 - 0.5) / (1 - 0.5) = 0.5.
    input->action_press("stick_right", 0.75f);
    EXPECT_NEAR(input->get_vector("stick_left", "stick_right", "stick_up", "stick_down", 0.5f).x, 0.5f, 1e-6f);
}

TEST_F(InputFixture, MouseStateAndCursorFlag) {
    input->set_emulate_touch_from_mouse(false);
    input->parse_input_event(InputEventMouseButton::make(MouseButton::Right, true, Vector2(3, 4)));
    EXPECT_TRUE(input->is_mouse_button_pressed(MouseButton::Right));
    EXPECT_EQ(input->get_mouse_position(), Vector2(3, 4));
    // A wheel step never stays held.
    input->parse_input_event(InputEventMouseButton::make(MouseButton::WheelUp, true, Vector2(3, 4)));
    EXPECT_FALSE(input->is_mouse_button_pressed(MouseButton::WheelUp));
    // The right button is still down from the first event, so the mask reaches 0 here only if
    // release_all clears mouse buttons too.
    input->release_all();
    EXPECT_EQ(input->get_mouse_button_mask(), 0);
    EXPECT_TRUE(input->is_mouse_visible());
    input->set_mouse_visible(false);
    EXPECT_FALSE(input->is_mouse_visible());
}

TEST(InputMapSettings, ReadsActionsAndSkipsBadBindings) {
    std::vector<std::string> errors;
    // The sink fills errors by reference, so errors is declared first and outlives it. Each
    // message is copied into a string because a string_view does not own its text.
    ScopedLogSink sink([&](LogLevel level, std::string_view m) {
        if (level == LogLevel::Error) errors.emplace_back(m);
    });
    // One bad binding costs only itself: "NoSuchKey" is dropped, while the key and the mouse
    // button around it stay, which leaves two events.
    Dictionary left{{"deadzone", 0.2},
                    {"events", Array{Variant(Dictionary{{"type", "key"}, {"key", "Left"}}),
                                     Variant(Dictionary{{"type", "key"}, {"key", "NoSuchKey"}}),
                                     Variant(Dictionary{{"type", "mouse_button"}, {"button", 2}})}}};
    // "broken" holds a number where a dictionary of settings is expected, so the whole action is
    // skipped.
    Dictionary actions{{"ui_left", left}, {"broken", 5}};
    InputMap map;
    // The result counts the actions loaded, here ui_left alone, and not the bindings.
    EXPECT_EQ(map.load_from_settings(actions), 1);
    EXPECT_EQ(map.action_get_events("ui_left").size(), 2u);
    EXPECT_FLOAT_EQ(map.action_get_deadzone("ui_left"), 0.2f);
    EXPECT_FALSE(map.has_action("broken"));
    // This has to be an ASSERT because the next lines index the list. The messages follow the
    // order of the settings: first the binding inside ui_left, then the action "broken".
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("NoSuchKey"), std::string::npos);
    EXPECT_NE(errors[1].find("broken"), std::string::npos);
    // Button number 2 in the settings is the right button, so an event for that button matches the
    // action.
    EXPECT_TRUE(map.event_is_action(*InputEventMouseButton::make(MouseButton::Right, true), "ui_left"));
}

TEST(KeyNames, RoundTripAndAliases) {
    // The name is what goes in and canonical is what comes back, and they may differ: "Return"
    // gives Key::Enter, which is named "Enter". Case does not matter on the way in, as "a" and
    // "escape" show. A name not known gives Key::None, which prints as "Unknown".
    struct Case {
        const char* name;
        Key key;
        const char* canonical;
    } cases[] = {
        {"Left", Key::Left, "Left"},   {"a", Key::A, "A"},          {"Space", Key::Space, "Space"},
        {"escape", Key::Escape, "Escape"}, {"Shift", Key::Shift, "Shift"}, {"Return", Key::Enter, "Enter"},
        {"F12", Key::F12, "F12"},      {"7", Key::Key7, "7"},       {"AC_BACK", Key::Back, "Back"},
        {"Nope", Key::None, "Unknown"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(key_from_name(c.name), c.key) << c.name;
        EXPECT_EQ(key_name(c.key), c.canonical) << c.name;
    }
}

}  // namespace
}  // namespace eg
