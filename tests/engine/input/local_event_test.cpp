// Events made local to a node: positions mapped, every other field kept.
#include <gtest/gtest.h>

#include "engine/input/input_event_key.hpp"
#include "engine/input/input_event_mouse.hpp"
#include "engine/input/input_event_touch.hpp"
#include "engine/input/input_map.hpp"

namespace eg {
namespace {

// Scale 2 then move by (10, 20): (x, y) -> (2x + 10, 2y + 20); vectors only doubled.
const Transform2D to_local(Vector2(2, 0), Vector2(0, 2), Vector2(10, 20));

// Maps an event and casts the result back to its own type. The pointer is null if there was no
// local copy or it had another type, so callers assert it before reading fields. The address check
// makes sure that the copy is a new object and not the event passed in.
template <class T>
std::shared_ptr<const T> local_of(const T& event) {
    Ref<InputEvent> local = event.xformed_by(to_local);
    EXPECT_NE(local.get(), &event);
    return std::dynamic_pointer_cast<const T>(local);
}

// The fill and expect helpers are pairs: a field added to one needs its check in the other, or a
// copy that loses it goes unnoticed.
class LocalEventTest : public ::testing::Test {
protected:
    // The map stays empty because no action is looked up here. What counts is that the copy points
    // to this same object.
    std::shared_ptr<const InputMap> map = std::make_shared<InputMap>();
    // The fields every event and every modifier event carries.
    void fill_common(InputEvent& e) {
        e.device = 3;
        e.set_action_map(map);
    }
    // Includes the common fields, so a test calls either this or fill_common, not both.
    void fill_modifiers(InputEventWithModifiers& e) {
        fill_common(e);
        e.shift_pressed = e.ctrl_pressed = e.alt_pressed = e.meta_pressed = true;
    }
    void expect_common(const InputEvent& e) {
        EXPECT_EQ(e.device, 3);
        EXPECT_EQ(e.get_action_map(), map);
    }
    void expect_modifiers(const InputEventWithModifiers& e) {
        expect_common(e);
        EXPECT_TRUE(e.shift_pressed && e.ctrl_pressed && e.alt_pressed && e.meta_pressed);
    }
};

TEST_F(LocalEventTest, MouseButtonKeepsEveryField) {
    InputEventMouseButton e;
    fill_modifiers(e);
    e.button_mask = 5;
    e.position = Vector2(1, 2);
    // This value is there to be replaced. The local copy must take its global position from the
    // event's own position before mapping, so (7, 7) must not survive.
    e.global_position = Vector2(7, 7);
    e.button_index = MouseButton::Right;
    e.pressed = true;
    e.double_click = true;
    e.factor = 0.25f;
    auto local = local_of(e);
    ASSERT_TRUE(local);
    expect_modifiers(*local);
    EXPECT_EQ(local->button_mask, 5);
    // (2 * 1 + 10, 2 * 2 + 20) = (12, 24).
    EXPECT_EQ(local->position, Vector2(12, 24));
    EXPECT_EQ(local->global_position, Vector2(1, 2));  // where it was in the viewport
    EXPECT_EQ(local->button_index, MouseButton::Right);
    EXPECT_TRUE(local->pressed);
    EXPECT_TRUE(local->double_click);
    EXPECT_EQ(local->factor, 0.25f);
    EXPECT_EQ(e.position, Vector2(1, 2));  // the original is untouched
}

TEST_F(LocalEventTest, MouseMotionMapsItsVectorsWithoutTheMove) {
    InputEventMouseMotion e;
    fill_modifiers(e);
    e.button_mask = 1;
    e.position = Vector2(1, 2);
    e.relative = Vector2(3, -4);
    e.velocity = Vector2(30, -40);
    e.pressure = 0.5f;
    auto local = local_of(e);
    ASSERT_TRUE(local);
    expect_modifiers(*local);
    EXPECT_EQ(local->button_mask, 1);
    EXPECT_EQ(local->position, Vector2(12, 24));
    EXPECT_EQ(local->global_position, Vector2(1, 2));
    // A distance is scaled but not moved: (3, -4) becomes (6, -8). Mapped like a position it would
    // wrongly become (16, 12).
    EXPECT_EQ(local->relative, Vector2(6, -8));
    EXPECT_EQ(local->velocity, Vector2(60, -80));
    // Pressure is a plain number, not a length, so the scale of 2 leaves it alone.
    EXPECT_EQ(local->pressure, 0.5f);
}

TEST_F(LocalEventTest, TouchAndDragKeepEveryField) {
    InputEventScreenTouch touch;
    // Touch and drag events are filled with the common fields alone, without the modifier keys
    // that the mouse events carry.
    fill_common(touch);
    touch.index = 2;
    touch.position = Vector2(1, 2);
    touch.pressed = true;
    touch.double_tap = true;
    touch.canceled = true;
    auto t = local_of(touch);
    ASSERT_TRUE(t);
    expect_common(*t);
    EXPECT_EQ(t->index, 2);
    EXPECT_EQ(t->position, Vector2(12, 24));
    EXPECT_TRUE(t->pressed && t->double_tap && t->canceled);

    InputEventScreenDrag drag;
    fill_common(drag);
    drag.index = 1;
    drag.position = Vector2(1, 2);
    drag.relative = Vector2(3, -4);
    drag.velocity = Vector2(30, -40);
    drag.pressure = 0.75f;
    auto d = local_of(drag);
    ASSERT_TRUE(d);
    expect_common(*d);
    EXPECT_EQ(d->index, 1);
    EXPECT_EQ(d->position, Vector2(12, 24));
    // The same rule as for mouse motion: relative and velocity are doubled without the offset,
    // while the position gets both.
    EXPECT_EQ(d->relative, Vector2(6, -8));
    EXPECT_EQ(d->velocity, Vector2(60, -80));
    EXPECT_EQ(d->pressure, 0.75f);
}

TEST_F(LocalEventTest, EventsWithoutPositionsHaveNoLocalCopy) {
    auto key = InputEventKey::make(Key::Space, true);
    // The answer is null and not the event itself, so a caller has to test the result before using
    // it. It is asked directly because local_of would hide the difference between null and a
    // failed cast.
    EXPECT_EQ(key->xformed_by(to_local), nullptr);
}

}  // namespace
}  // namespace eg
