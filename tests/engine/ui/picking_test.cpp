// Which control gets a pointer event: the topmost one under the pointer, by draw order,
// filters, visibility and process mode; capture while pressed; buttons that press on release.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/canvas_layer.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/texture_button.hpp"
#include "ui_fixture.hpp"

namespace eg::test {
namespace {

// Records the events a control receives.
class Probe : public Control {
public:
    // Where this probe writes its name on each event. Several probes share one list, so its order
    // is the order of delivery across controls; with null, no name is recorded.
    std::vector<std::string>* log = nullptr;
    // When true, the event is accepted after it has been recorded, so the accepting control still
    // shows up in the log.
    bool accept = false;
    // Positions of mouse button events only, as the control receives them. Motion, drags and
    // touches add a name to the log but nothing here.
    std::vector<Vector2> positions;

protected:
    // One log entry stands for one delivered event, so a press, a motion and a release make three
    // entries with the same name.
    void _gui_input(const Ref<InputEvent>& event) override {
        if (log) log->push_back(get_name());
        if (auto* mb = dynamic_cast<InputEventMouseButton*>(event.get())) positions.push_back(mb->position);
        if (accept) accept_event();
    }
};

// Notes the events that reach the unhandled pass.
class UnhandledProbe : public Node {
public:
    int count = 0;
    UnhandledProbe() { set_process_unhandled_input(true); }
    void _unhandled_input(const Ref<InputEvent>&) override { ++count; }
};

// All probes of a test write to one log, so a single comparison checks both who got an event and
// in what order. Tests clear the log between steps to count only what follows.
class PickingTest : public UiFixture {
protected:
    std::vector<std::string> log;

    // Makes a probe, ties it to the shared log and places it. The rectangle is in the parent's
    // coordinates, and the order of the calls matters: among siblings with equal z, the later one
    // is on top.
    Probe& probe(const std::string& name, Rect2 rect, Node* parent = nullptr) {
        auto& p = add<Probe>(name, parent);
        p.log = &log;
        p.set_position(rect.position);
        p.set_size(rect.size);
        return p;
    }
};

TEST_F(PickingTest, TopmostByTreeOrderZAndLayer) {
    auto& a = probe("a", {0, 0, 100, 100});
    auto& b = probe("b", {0, 0, 100, 100});
    EXPECT_EQ(gui->find_control_at({50, 50}), &b);  // the later sibling draws on top
    a.set_z_index(1);
    EXPECT_EQ(gui->find_control_at({50, 50}), &a);  // a higher z lifts it
    auto& layer = add<CanvasLayer>("layer");
    auto& c = probe("c", {0, 0, 10, 10}, &layer);
    EXPECT_EQ(gui->find_control_at({5, 5}), &c);  // a canvas layer draws above the world
    layer.set_layer(-1);
    // At layer -1 the canvas layer falls below the world, so c loses the point it had just won.
    // The winner is a, not b, because a still has z 1.
    EXPECT_EQ(gui->find_control_at({5, 5}), &a);
    EXPECT_EQ(gui->find_control_at({150, 150}), nullptr);
    // A child draws after its parent.
    auto& child = probe("child", {10, 10, 10, 10}, &b);
    // Back at z 0, a is again below its later sibling b. Left at 1 it would cover the point and
    // hide the child from picking.
    a.set_z_index(0);
    EXPECT_EQ(gui->find_control_at({15, 15}), &child);
}

// The layer's offset of 100 and the scale of 0.5 put the 100-pixel control at 100..150 on screen.
// So 120 hits, while 160 misses, though it would hit without the scale.
TEST_F(PickingTest, PickingFollowsScaleAndCanvasTransform) {
    auto& layer = add<CanvasLayer>("layer");
    layer.set_offset(Vector2(100, 100));
    auto& c = probe("c", {0, 0, 100, 100}, &layer);
    c.set_scale(Vector2(0.5f, 0.5f));
    EXPECT_EQ(gui->find_control_at({120, 120}), &c);
    EXPECT_EQ(gui->find_control_at({160, 160}), nullptr);
    mouse_button({120, 130}, true);
    ASSERT_EQ(c.positions.size(), 1u);
    // The screen point is taken back through both transforms: (120 - 100) / 0.5 = 40 and (130 -
    // 100) / 0.5 = 60.
    EXPECT_EQ(c.positions[0], Vector2(40, 60));  // local pixels
}

// Each case sends one press at a point where child, parent and behind overlap, then checks who got
// it and whether it was left for the unhandled pass.
TEST_F(PickingTest, FiltersStopPassAndIgnore) {
    struct Case {
        MouseFilter child_filter;
        MouseFilter parent_filter;
        std::vector<std::string> expected;
        bool handled;
    };
    // Stop receives and consumes, Pass receives and hands on to the parent, Ignore is skipped. The
    // last case shows that a passed event climbs the tree only: with an ignoring parent it goes
    // unhandled and does not drop to the sibling behind.
    const std::vector<Case> cases = {
        {MouseFilter::Stop, MouseFilter::Stop, {"child"}, true},
        {MouseFilter::Pass, MouseFilter::Stop, {"child", "parent"}, true},
        {MouseFilter::Pass, MouseFilter::Pass, {"child", "parent"}, false},
        {MouseFilter::Ignore, MouseFilter::Stop, {"parent"}, true},
        {MouseFilter::Ignore, MouseFilter::Ignore, {"behind"}, true},
        {MouseFilter::Pass, MouseFilter::Ignore, {"child"}, false},
    };
    for (const Case& c : cases) {
        log.clear();
        auto& behind = probe("behind", {0, 0, 300, 300});
        auto& parent = probe("parent", {0, 0, 200, 200});
        auto& child = probe("child", {10, 10, 50, 50}, &parent);
        parent.set_mouse_filter(c.parent_filter);
        child.set_mouse_filter(c.child_filter);
        auto& unhandled = add<UnhandledProbe>("unhandled");
        mouse_button({20, 20}, true);
        // Checked before the release below, which would add its own entries to the log.
        EXPECT_EQ(log, c.expected);
        EXPECT_EQ(tree.is_input_handled(), c.handled);
        EXPECT_EQ(unhandled.count, c.handled ? 0 : 1);
        // Ends the capture the press began, so the next case starts with no control holding the
        // pointer.
        mouse_button({20, 20}, false);
        // The child goes with its parent. The nodes are only queued here and leave when the frame
        // ends; left in place, they would overlap the next case's probes.
        for (Node* n : {static_cast<Node*>(&behind), static_cast<Node*>(&parent), static_cast<Node*>(&unhandled)})
            n->queue_free();
        end_frame();
    }
}

// The child's filter is Pass, so without the accept the parent would be logged too and the event
// could go on.
TEST_F(PickingTest, AnAcceptedEventStopsBubbling) {
    auto& parent = probe("parent", {0, 0, 200, 200});
    auto& child = probe("child", {0, 0, 50, 50}, &parent);
    child.set_mouse_filter(MouseFilter::Pass);
    child.accept = true;
    mouse_button({10, 10}, true);
    EXPECT_EQ(log, std::vector<std::string>{"child"});
    EXPECT_TRUE(tree.is_input_handled());
}

TEST_F(PickingTest, HiddenOrDisabledControlsTakeNoInput) {
    auto& behind = probe("behind", {0, 0, 100, 100});
    auto& parent = probe("parent", {0, 0, 100, 100});
    auto& child = probe("child", {0, 0, 100, 100}, &parent);
    parent.hide();
    mouse_button({10, 10}, true);
    mouse_button({10, 10}, false);
    // Hiding the parent takes the child out as well, so both the press and the release fall
    // through to the control behind.
    EXPECT_EQ(log, (std::vector<std::string>{"behind", "behind"}));
    log.clear();
    parent.show();
    child.set_process_mode(ProcessMode::Disabled);
    mouse_button({10, 10}, true);
    // A disabled child is skipped alone: its parent, which still processes, gets the press in its
    // place.
    EXPECT_EQ(log, std::vector<std::string>{"parent"});
    // While the tree is paused, pausable controls take nothing; process-always ones do.
    mouse_button({10, 10}, false);
    log.clear();
    tree.set_pause(true);
    mouse_button({10, 10}, true);
    mouse_button({10, 10}, false);
    EXPECT_TRUE(log.empty());
    // The parent lies above this one but is still paused, so picking passes over it and reaches
    // the control that processes always.
    behind.set_process_mode(ProcessMode::Always);
    mouse_button({10, 10}, true);
    EXPECT_EQ(log, std::vector<std::string>{"behind"});
}

TEST_F(PickingTest, APressedControlCapturesThePointerUntilRelease) {
    auto& left = probe("left", {0, 0, 100, 100});
    auto& right = probe("right", {100, 0, 100, 100});
    mouse_button({50, 50}, true);
    mouse_motion({150, 50});
    mouse_button({150, 50}, false);
    // The motion and the release happen at x 150, over the right control, yet go to the left one,
    // which took the press.
    EXPECT_EQ(log, (std::vector<std::string>{"left", "left", "left"}));
    EXPECT_EQ(gui->get_mouse_capture(), nullptr);
    log.clear();
    mouse_motion({150, 50});
    EXPECT_EQ(log, std::vector<std::string>{"right"});
    EXPECT_EQ(gui->get_hovered_control(), &right);
    EXPECT_FALSE(left.is_hovered());
    // Touches are captured per finger.
    log.clear();
    touch({50, 50}, true, 0);
    touch({150, 50}, true, 1);
    touch({150, 50}, false, 0);
    touch({50, 50}, false, 1);
    // Finger 0 goes down on the left and finger 1 on the right, then each is lifted over the other
    // control. Each release still goes to the control its own finger pressed.
    EXPECT_EQ(log, (std::vector<std::string>{"left", "right", "left", "right"}));
}

// A control that starts ignoring pointers while it holds one still gets that pointer's
// events to its release, and lets them travel on as a `pass` control would.
TEST_F(PickingTest, ACaptureEndsOnItsControlWhateverItsFilterBecame) {
    auto& holder = add<UnhandledProbe>("holder");
    for (bool by_touch : {true, false}) {
        SCOPED_TRACE(by_touch ? "touch" : "mouse");
        auto& parent = probe(by_touch ? "touch_parent" : "mouse_parent", {0, 0, 200, 200});
        parent.set_mouse_filter(MouseFilter::Pass);
        auto& held = probe("held", {0, 0, 100, 100}, &parent);
        held.set_mouse_filter(MouseFilter::Stop);
        log.clear();
        if (by_touch) touch({50, 50}, true);
        else mouse_button({50, 50}, true);
        // Taken after the press, so that only the two events sent after the filters change are
        // counted.
        const int unhandled = holder.count;
        held.set_mouse_filter(MouseFilter::Ignore);
        parent.set_mouse_filter(MouseFilter::Ignore);
        if (by_touch) {
            // The drag's x of 150 is outside the held control, which ends at 100, so only the
            // capture can bring it there. The point is still inside the parent, whose absence from
            // the log shows that its Ignore is respected.
            auto drag = std::make_shared<InputEventScreenDrag>();
            drag->position = {150, 50};
            tree.dispatch_input(drag);
            touch({150, 50}, false);
        } else {
            mouse_motion({150, 50});
            mouse_button({150, 50}, false);
        }
        EXPECT_EQ(log, (std::vector<std::string>{"held", "held", "held"}));
        EXPECT_EQ(holder.count, unhandled + 2);  // passed on, not consumed
        EXPECT_EQ(by_touch ? gui->get_touch_capture(0) : gui->get_mouse_capture(), nullptr);
        parent.queue_free();
        end_frame();
    }
}

// A button held by a finger when its filter turns to `ignore` is released by that finger.
TEST_F(PickingTest, AHeldButtonThatStartsIgnoringPointersIsStillReleased) {
    auto& button = add<Button>("held_button");
    button.set_size(Vector2(100, 50));
    int pressed = 0;
    button.pressed.connect([&] { ++pressed; });
    touch({20, 20}, true);
    ASSERT_TRUE(button.is_pressed());
    // Changing the filter must not drop the press in progress: the release below has to clear the
    // pressed state and fire the signal.
    button.set_mouse_filter(MouseFilter::Ignore);
    touch({20, 20}, false);
    EXPECT_FALSE(button.is_pressed());
    EXPECT_EQ(pressed, 1);
    // Ignoring now, a new press does not reach it.
    touch({20, 20}, true);
    EXPECT_FALSE(button.is_pressed());
}

TEST_F(PickingTest, HoverSignalsFollowThePointer) {
    auto& a = probe("a", {0, 0, 50, 50});
    int entered = 0, exited = 0;
    a.mouse_entered.connect([&] { ++entered; });
    a.mouse_exited.connect([&] { ++exited; });
    mouse_motion({10, 10});
    mouse_motion({20, 20});
    mouse_motion({100, 100});
    // The second motion stays inside the control and must not signal again; the third leaves it.
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(exited, 1);
}

// The button starts at (10, 10) and is set to 100 x 50, so the tests use (20, 20) as a point
// inside and (300, 300) as one outside.
class ButtonTest : public UiFixture {
protected:
    Button* button = nullptr;
    // Signal counts are not reset within a test, so later expectations are running totals.
    int pressed = 0, down = 0, up = 0;

    void SetUp() override {
        UiFixture::SetUp();
        button = &add<Button>("button");
        button->set_text("Go");
        button->set_position(Vector2(10, 10));
        button->set_size(Vector2(100, 50));
        button->pressed.connect([this] { ++pressed; });
        button->button_down.connect([this] { ++down; });
        button->button_up.connect([this] { ++up; });
    }
};

TEST_F(ButtonTest, PressedFiresOnReleaseInsideOnly) {
    mouse_button({20, 20}, true);
    EXPECT_TRUE(button->is_pressed());
    EXPECT_EQ(button->get_draw_mode(), BaseButton::DrawMode::Pressed);
    EXPECT_EQ(pressed, 0);
    mouse_button({30, 30}, false);
    EXPECT_EQ(pressed, 1);
    EXPECT_FALSE(button->is_pressed());

    // Dragged off and released outside: down and up, no press.
    mouse_button({20, 20}, true);
    mouse_motion({300, 300});
    EXPECT_TRUE(button->is_pressed());
    // Off the button the press is still held but no longer drawn; where the release happens
    // decides whether it counts.
    EXPECT_EQ(button->get_draw_mode(), BaseButton::DrawMode::Normal);
    mouse_button({300, 300}, false);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(down, 2);
    EXPECT_EQ(up, 2);

    // A release over the button without a press on it does nothing.
    mouse_button({300, 300}, true);
    mouse_button({20, 20}, false);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(down, 2);
}

TEST_F(ButtonTest, OtherButtonsAndDisabledDoNothing) {
    mouse_button({20, 20}, true, MouseButton::Right);
    mouse_button({20, 20}, false, MouseButton::Right);
    EXPECT_EQ(down, 0);
    // The earlier clicks used the right button, which does not even fire button_down. From here
    // the left button is used, and the disabled state is what blocks it.
    button->set_disabled(true);
    click({20, 20});
    EXPECT_EQ(pressed, 0);
    EXPECT_EQ(button->get_draw_mode(), BaseButton::DrawMode::Disabled);
}

TEST_F(ButtonTest, ATapAndItsEmulatedMouseEventsPressOnce) {
    // The input layer sends the touch, then the mouse events it makes of it (and the other
    // way round for a click).
    touch({20, 20}, true);
    auto emulated_down = InputEventMouseButton::make(MouseButton::Left, true, {20, 20});
    // The device value marks this event as a copy of the touch. Counting it as a press of its own
    // would make both totals below 2.
    emulated_down->device = InputEvent::EMULATED_DEVICE;
    tree.dispatch_input(emulated_down);
    touch({20, 20}, false);
    auto emulated_up = InputEventMouseButton::make(MouseButton::Left, false, {20, 20});
    emulated_up->device = InputEvent::EMULATED_DEVICE;
    tree.dispatch_input(emulated_up);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(down, 1);
    // The same in reverse: the mouse is real and the touch is the copy, so the total rises by one,
    // to 2.
    mouse_button({20, 20}, true);
    touch({20, 20}, true, 0, InputEvent::EMULATED_DEVICE);
    mouse_button({20, 20}, false);
    touch({20, 20}, false, 0, InputEvent::EMULATED_DEVICE);
    EXPECT_EQ(pressed, 2);
}

TEST_F(ButtonTest, HidingAHeldButtonCancelsThePress) {
    mouse_button({20, 20}, true);
    button->hide();
    EXPECT_FALSE(button->is_pressed());
    button->show();
    // The pointer is over the visible button again, but hiding it ended the press, so this release
    // has nothing to complete.
    mouse_button({20, 20}, false);
    EXPECT_EQ(pressed, 0);
}

TEST_F(ButtonTest, ToggleModeFlipsAndPressModeFiresOnPress) {
    bool state = false;
    button->toggled.connect([&](bool s) { state = s; });
    button->set_toggle_mode(true);
    click({20, 20});
    EXPECT_TRUE(button->is_pressed());
    EXPECT_TRUE(state);
    click({20, 20});
    EXPECT_FALSE(state);
    button->set_toggle_mode(false);
    button->set_action_mode(BaseButton::ActionMode::ButtonPress);
    mouse_button({20, 20}, true);
    // Two toggle clicks fired once each, and the third comes from the press alone, with no release
    // sent.
    EXPECT_EQ(pressed, 3);
}

TEST_F(ButtonTest, TextureButtonPicksThePictureOfItsState) {
    auto& tb = add<TextureButton>("tb");
    auto normal = Texture2D::create(40, 20, Color(1, 0, 0));
    auto down_tex = Texture2D::create(40, 20, Color(0, 1, 0));
    tb.set_texture_normal(normal);
    tb.set_texture_pressed(down_tex);
    tb.set_position(Vector2(200, 200));
    end_frame();
    EXPECT_EQ(tb.get_size(), Vector2(40, 20));  // its minimum is the picture's size
    int tb_pressed = 0;
    tb.pressed.connect([&] { ++tb_pressed; });
    EXPECT_EQ(tb.get_current_texture(), normal);
    mouse_button({210, 210}, true);
    EXPECT_EQ(tb.get_current_texture(), down_tex);
    mouse_button({210, 210}, false);
    EXPECT_EQ(tb_pressed, 1);
    // Until now the 40 x 20 picture set the minimum size; without it the control can shrink to 10
    // x 10.
    tb.set_ignore_texture_size(true);
    tb.set_size(Vector2(10, 10));
    EXPECT_EQ(tb.get_size(), Vector2(10, 10));
}

}  // namespace
}  // namespace eg::test
