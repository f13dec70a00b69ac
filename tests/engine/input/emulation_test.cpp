// The engine's own emulation: touches make mouse events and the mouse makes touch events,
// each event delivered once, emulated ones never emulated again.
#include <gtest/gtest.h>

#include "engine/input/input.hpp"
#include "engine/input/input_event_key.hpp"
#include "engine/input/input_event_mouse.hpp"
#include "engine/input/input_event_touch.hpp"

namespace eg {
namespace {

// Feeds touch and mouse events into an Input and records what comes out of its sink, both the
// events passed in and those the Input makes from them. The sink keeps each event for checks on
// its fields, and a short text for checks on order. An emulated event comes directly after the one
// it was made from. Both directions of emulation are on unless a test turns them off.
struct EmulationFixture : ::testing::Test {
    std::shared_ptr<InputMap> map = std::make_shared<InputMap>();
    Input input{map};
    std::vector<Ref<InputEvent>> seen;
    std::vector<std::string> kinds;
    void SetUp() override {
        map->load_defaults();
        input.set_event_sink([this](const Ref<InputEvent>& e) {
            seen.push_back(e);
            // A plus marks a pressed event and a star an emulated one, so
            // "InputEventMouseButton+*" is an emulated button press. Motions and drags carry no
            // plus.
            kinds.push_back(std::string(e->get_class()) + (e->is_pressed() ? "+" : "") +
                            (e->device == InputEvent::EMULATED_DEVICE ? "*" : ""));
        });
    }
};

TEST_F(EmulationFixture, ATapMakesTouchAndMouseEventsWhenEnabled) {
    input.parse_input_event(InputEventScreenTouch::make(0, true, Vector2(40, 50)));
    input.parse_input_event(InputEventScreenTouch::make(0, false, Vector2(40, 50)));
    EXPECT_EQ(kinds, (std::vector<std::string>{"InputEventScreenTouch+", "InputEventMouseButton+*",
                                               "InputEventScreenTouch", "InputEventMouseButton*"}));
    // Index 1 is the event made from the first touch, directly behind it.
    auto* press = dynamic_cast<InputEventMouseButton*>(seen[1].get());
    ASSERT_NE(press, nullptr);
    EXPECT_EQ(press->button_index, MouseButton::Left);
    EXPECT_EQ(press->position, Vector2(40, 50));
    // Emulated mouse events move the stored mouse position as well.
    EXPECT_EQ(input.get_mouse_position(), Vector2(40, 50));
    // A second finger makes no mouse events.
    kinds.clear();
    // Finger 0 is already up, yet finger 1 does not take over its role: the mouse follows index 0.
    input.parse_input_event(InputEventScreenTouch::make(1, true, Vector2(1, 1)));
    EXPECT_EQ(kinds, (std::vector<std::string>{"InputEventScreenTouch+"}));
}

TEST_F(EmulationFixture, AMouseDragMakesScreenDragsWhenEnabled) {
    // Leaves only the direction from mouse to touch, the one under test.
    input.set_emulate_mouse_from_touch(false);
    input.parse_input_event(InputEventMouseButton::make(MouseButton::Left, true, Vector2(10, 10)));
    auto motion = std::make_shared<InputEventMouseMotion>();
    motion->position = Vector2(15, 10);
    motion->relative = Vector2(5, 0);
    motion->velocity = Vector2(300, 0);
    // The held button is read from the motion's own mask. Without it this motion would make no
    // drag, just like the hover below.
    motion->button_mask = mouse_button_mask(MouseButton::Left);
    input.parse_input_event(motion);
    auto hover = std::make_shared<InputEventMouseMotion>();  // no button held: no drag
    hover->position = Vector2(20, 10);
    input.parse_input_event(InputEventMouseButton::make(MouseButton::Left, false, Vector2(15, 10)));
    input.parse_input_event(hover);
    input.parse_input_event(InputEventMouseButton::make(MouseButton::Right, true, Vector2(15, 10)));
    // Five events go in and eight come out: the left press, the motion with the button held and
    // the left release each gain a touch event, while the hover and the right button gain none.
    EXPECT_EQ(kinds, (std::vector<std::string>{"InputEventMouseButton+", "InputEventScreenTouch+*",
                                               "InputEventMouseMotion", "InputEventScreenDrag*",
                                               "InputEventMouseButton", "InputEventScreenTouch*",
                                               "InputEventMouseMotion", "InputEventMouseButton+"}));
    auto* drag = dynamic_cast<InputEventScreenDrag*>(seen[3].get());
    ASSERT_NE(drag, nullptr);
    EXPECT_EQ(drag->index, 0);
    // Position, relative movement and velocity are carried over unchanged from the motion.
    EXPECT_EQ(drag->position, Vector2(15, 10));
    EXPECT_EQ(drag->relative, Vector2(5, 0));
    EXPECT_EQ(drag->velocity, Vector2(300, 0));
}

TEST_F(EmulationFixture, BothDirectionsOnStillDeliverEachEventOnce) {
    input.parse_input_event(InputEventMouseButton::make(MouseButton::Left, true, Vector2(1, 2)));
    auto drag = std::make_shared<InputEventScreenDrag>();
    drag->position = Vector2(3, 4);
    input.parse_input_event(drag);
    // Two events in, four out. If emulated events were emulated again, the touch made from the
    // press would produce another mouse press, and so on without end.
    EXPECT_EQ(kinds, (std::vector<std::string>{"InputEventMouseButton+", "InputEventScreenTouch+*",
                                               "InputEventScreenDrag", "InputEventMouseMotion*"}));
}

TEST_F(EmulationFixture, OffMeansOff) {
    input.set_emulate_mouse_from_touch(false);
    input.set_emulate_touch_from_mouse(false);
    input.parse_input_event(InputEventScreenTouch::make(0, true));
    input.parse_input_event(InputEventMouseButton::make(MouseButton::Left, true));
    // With both directions off, each event comes out alone, with no starred entry after it.
    EXPECT_EQ(kinds, (std::vector<std::string>{"InputEventScreenTouch+", "InputEventMouseButton+"}));
}

}  // namespace
}  // namespace eg
