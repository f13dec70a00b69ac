// The swipe container through the input pipeline and the virtual clock: the content follows
// the finger in whole pixels, a flick glides by the last 100 ms's movement, the dead zone,
// arming and disarming, the drags it consumes, and nothing at all while it is hidden.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/scene_tree.hpp"
#include "engine/input/input_event_mouse.hpp"
#include "engine/input/input_event_touch.hpp"
#include "engine/ui/control.hpp"
#include "../support/game_test_env.hpp"
#include "ui/touch_scroll_container.hpp"

namespace game {
namespace {

using eg::Vector2;
using testing::GameTestEnv;

// Counts the touch drags that reach the unhandled pass.
class DragCounter : public eg::Node {
public:
    int drags = 0;
    void _ready() override { set_process_unhandled_input(true); }
    void _unhandled_input(const eg::Ref<eg::InputEvent>& event) override {
        if (event->kind() == eg::InputEventKind::ScreenDrag) ++drags;
    }
};

class TouchScrollTest : public ::testing::Test {
protected:
    GameTestEnv env;
    TouchScrollContainer* box = nullptr;
    DragCounter* counter = nullptr;

    // A 300 x 300 container at (20, 100) over content 3000 x 3000.
    void SetUp() override {
        auto root = std::make_unique<eg::Control>();
        root->set_name("Root");
        root->set_mouse_filter(eg::MouseFilter::Ignore);
        box = &root->add_new_child<TouchScrollContainer>("scroll");
        box->set_position(Vector2(20, 100));
        box->set_size(Vector2(300, 300));
        auto& content = box->add_new_child<eg::Control>("content");
        content.set_custom_minimum_size(Vector2(3000, 3000));
        content.set_mouse_filter(eg::MouseFilter::Pass);
        counter = &root->add_new_child<DragCounter>("counter");
        env.tree().set_current_scene(std::move(root));
        env.frame();
    }
    // A finger pressed at `from`, dragged through `to` points in this frame.
    void press(Vector2 at) { env.touch(at, true); }
    void move(Vector2 at) { env.drag(at, Vector2()); }
    void lift(Vector2 at) { env.touch(at, false); }
    Vector2 offsets() const { return Vector2(static_cast<float>(box->get_h_scroll()), static_cast<float>(box->get_v_scroll())); }
};

TEST_F(TouchScrollTest, TheContentFollowsTheFingerInWholePixels) {
    press(Vector2(150, 350));
    move(Vector2(150, 330));  // past the threshold and the dead zone: the swipe begins here
    EXPECT_TRUE(box->swipe.swiping);
    EXPECT_EQ(offsets(), Vector2(0, 0));
    move(Vector2(150, 250));
    EXPECT_EQ(offsets(), Vector2(0, 80));
    move(Vector2(149.5f, 249.4f));  // below a pixel: truncated away
    EXPECT_EQ(offsets(), Vector2(0, 80));
    move(Vector2(140, 200));
    EXPECT_EQ(offsets(), Vector2(10, 130));
}

TEST_F(TouchScrollTest, AFlickGlidesByTheMovementOfItsLast100Ms) {
    // 100 px within the window: 150 px more, over 0.1 s.
    press(Vector2(150, 380));
    move(Vector2(150, 360));
    move(Vector2(150, 310));
    move(Vector2(150, 260));
    lift(Vector2(150, 260));
    EXPECT_FALSE(box->swipe.swiping);
    EXPECT_TRUE(box->swipe.swipe_mouse_times.empty());
    EXPECT_EQ(box->get_v_scroll(), 100);
    env.frames(3);
    EXPECT_GT(box->get_v_scroll(), 100);
    EXPECT_LT(box->get_v_scroll(), 250);
    env.frames(5);
    EXPECT_EQ(box->get_v_scroll(), 250);
    env.frames(10);
    EXPECT_EQ(box->get_v_scroll(), 250);
}

TEST_F(TouchScrollTest, GlideLengthsGrowWithTheSquareThenLinearlyAndStopAtThreeTenths) {
    struct Case {
        float moved;  // pixels in the last 100 ms
        int glide;    // expected extra offset
        int frames;   // frames until it stands
    };
    for (const Case c : {Case{100, 150, 7}, Case{200, 600, 13}, Case{400, 1800, 19}}) {
        box->set_v_scroll(0);
        press(Vector2(150, 395));
        move(Vector2(150, 385));
        move(Vector2(150, 385 - c.moved));
        lift(Vector2(150, 385 - c.moved));
        const int source = box->get_v_scroll();
        EXPECT_EQ(source, static_cast<int>(c.moved)) << c.moved;
        env.frames(c.frames);
        EXPECT_EQ(box->get_v_scroll(), source + c.glide) << c.moved;
        env.frames(20);
    }
}

TEST_F(TouchScrollTest, OnlyTheUnbrokenRunOfRecentSamplesCounts) {
    press(Vector2(150, 390));
    move(Vector2(150, 370));
    move(Vector2(150, 300));
    env.frames(8);            // a rest of more than 100 ms
    move(Vector2(150, 290));  // the oldest sample of the recent run
    env.frame();
    move(Vector2(150, 270));
    lift(Vector2(150, 270));
    const int source = box->get_v_scroll();
    EXPECT_EQ(source, 100);
    env.frames(20);
    // 20 px in the window: 20 * 0.02 * 15 = 6 px more.
    EXPECT_EQ(box->get_v_scroll(), source + 6);
}

TEST_F(TouchScrollTest, ARestOfMoreThan100MsBeforeTheReleaseGivesNoGlide) {
    press(Vector2(150, 380));
    move(Vector2(150, 360));
    move(Vector2(150, 260));
    env.frames(7);
    lift(Vector2(150, 260));
    env.frames(20);
    EXPECT_EQ(box->get_v_scroll(), 100);
    EXPECT_EQ(box->swipe.get_glide(), nullptr);
}

TEST_F(TouchScrollTest, TheDeadZoneHoldsBackMotionsNearThePressHeight) {
    press(Vector2(100, 300));
    move(Vector2(250, 309));  // far sideways, but less than 10 px up or down
    EXPECT_FALSE(box->swipe.swiping);
    EXPECT_TRUE(box->swipe.look_for_swipe);
    move(Vector2(250, 310));  // 10 px: outside, and beyond the threshold
    EXPECT_TRUE(box->swipe.swiping);
    move(Vector2(200, 315));  // within 10 px of where the swipe began: not followed
    EXPECT_EQ(offsets(), Vector2(0, 0));
    move(Vector2(200, 330));
    EXPECT_EQ(offsets(), Vector2(50, 0));
}

TEST_F(TouchScrollTest, APressOutsideDoesNotArmButAReleaseOutsideEndsTheSwipe) {
    press(Vector2(350, 600));
    EXPECT_FALSE(box->swipe.look_for_swipe);
    move(Vector2(350, 500));
    EXPECT_FALSE(box->swipe.swiping);
    lift(Vector2(350, 500));

    press(Vector2(150, 380));
    move(Vector2(150, 360));
    move(Vector2(150, 260));
    lift(Vector2(150, 700));  // below the container
    EXPECT_FALSE(box->swipe.swiping);
    EXPECT_NE(box->swipe.get_glide(), nullptr);
}

TEST_F(TouchScrollTest, AnyButtonArmsAndAWheelStepDisarmsAtOnce) {
    env.send(eg::InputEventMouseButton::make(eg::MouseButton::Right, true, Vector2(150, 300)));
    EXPECT_TRUE(box->swipe.look_for_swipe);
    env.send(eg::InputEventMouseButton::make(eg::MouseButton::Right, false, Vector2(150, 300)));
    EXPECT_FALSE(box->swipe.look_for_swipe);
    env.send(eg::InputEventMouseButton::make(eg::MouseButton::WheelDown, true, Vector2(150, 300)));
    EXPECT_TRUE(box->swipe.look_for_swipe);
    env.send(eg::InputEventMouseButton::make(eg::MouseButton::WheelDown, false, Vector2(150, 300)));
    EXPECT_FALSE(box->swipe.look_for_swipe);
}

TEST_F(TouchScrollTest, TouchDragsAreConsumedOnlyWhileSwiping) {
    press(Vector2(150, 380));
    move(Vector2(150, 375));  // armed, not yet swiping: the drag goes on
    EXPECT_EQ(counter->drags, 1);
    move(Vector2(150, 360));  // begins the swipe from its derived motion, after the drag itself
    move(Vector2(150, 300));
    move(Vector2(150, 250));
    EXPECT_EQ(counter->drags, 2);
    lift(Vector2(150, 250));
    move(Vector2(150, 240));
    EXPECT_EQ(counter->drags, 3);
}

TEST_F(TouchScrollTest, WhileHiddenEverythingIsIgnored) {
    box->set_visible(false);
    press(Vector2(150, 380));
    move(Vector2(150, 360));
    move(Vector2(150, 260));
    EXPECT_FALSE(box->swipe.look_for_swipe);
    EXPECT_FALSE(box->swipe.swiping);
    EXPECT_EQ(offsets(), Vector2(0, 0));
    EXPECT_EQ(counter->drags, 2);
}

TEST_F(TouchScrollTest, ASecondPressWhileSwipingRearmsFromTheCurrentOffsets) {
    press(Vector2(150, 380));
    move(Vector2(150, 360));
    move(Vector2(150, 300));
    env.send(eg::InputEventMouseButton::make(eg::MouseButton::Right, true, Vector2(150, 300)));
    EXPECT_TRUE(box->swipe.swiping);
    EXPECT_TRUE(box->swipe.look_for_swipe);
    EXPECT_EQ(box->swipe.swipe_mouse_start, Vector2(150, 300));
    move(Vector2(150, 280));  // begins afresh at 280 from offset 60
    EXPECT_EQ(box->get_v_scroll(), 60);
    EXPECT_EQ(box->swipe.swipe_mouse_times.size(), 2u);
    move(Vector2(150, 250));
    EXPECT_EQ(box->get_v_scroll(), 90);
}

}  // namespace
}  // namespace game
