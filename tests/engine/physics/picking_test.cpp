/*
 * Checks which pointer events reach the input_event signal of 2D areas and bodies. pad places an
 * area with a circle and records its deliveries in picks, press sends a left click through the
 * tree, and the tests compare the result with the geometry. It is read straight after the
 * dispatch, so delivery has to happen inside dispatch_input, with no frame or physics step in
 * between.
 */
#include <vector>

#include "engine/input/input_event_mouse.hpp"
#include "engine/input/input_event_touch.hpp"
#include "engine/render/camera_2d.hpp"
#include "engine/render/canvas_layer.hpp"
#include "physics_fixture.hpp"

namespace eg::test {
namespace {

struct Pick {
    Viewport* viewport;
    // Holding a Ref keeps the event usable after the dispatch that delivered it has returned.
    Ref<InputEvent> event;
    int shape_idx;
};

class PickingTest : public PhysicsTest {
protected:
    std::vector<Pick> picks;

    Area2D& pad(Node& parent, Vector2 at) {
        auto& a = parent.add_new_child<Area2D>("pad");
        a.set_position(at);
        add_shape(a, circle(20));
        // The circle is the area's first shape, which is why a hit on it reports index 0.
        a.input_event.connect([this](Viewport* v, Ref<InputEvent> e, int idx) { picks.push_back({v, e, idx}); });
        return a;
    }

    void press(Vector2 at) { tree->dispatch_input(InputEventMouseButton::make(MouseButton::Left, true, at)); }
};

TEST_F(PickingTest, EventOnTheCircleIsDeliveredAndBesideItIsNot) {
    pad(*world, {100, 100});
    press({112, 112});  // 17 px from the centre
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_EQ(picks[0].viewport, &viewport);
    EXPECT_EQ(picks[0].shape_idx, 0);
    EXPECT_TRUE(dynamic_cast<InputEventMouseButton*>(picks[0].event.get()));
    press({115, 115});  // 21 px: outside
    EXPECT_EQ(picks.size(), 1u);
}

TEST_F(PickingTest, TouchAndDragEventsArePickedToo) {
    pad(*world, {100, 100});
    tree->dispatch_input(InputEventScreenTouch::make(0, true, {100, 90}));
    auto drag = std::make_shared<InputEventScreenDrag>();
    drag->position = {95, 105};
    tree->dispatch_input(drag);
    auto far = std::make_shared<InputEventScreenDrag>();
    far->position = {300, 300};
    tree->dispatch_input(far);
    EXPECT_EQ(picks.size(), 2u);
}

TEST_F(PickingTest, PositionIsTakenThroughTheCanvasLayer) {
    auto& layer = world->add_new_child<CanvasLayer>("ui");
    layer.set_offset({50, 0});
    layer.set_scale({2, 2});
    pad(layer, {100, 100});  // on screen at (250, 200), radius 40
    // In the layer this point is ((100 - 50) / 2, 100 / 2) = (25, 50), far from the pad; read as
    // plain world coordinates it would hit the centre.
    press({100, 100});
    EXPECT_TRUE(picks.empty());
    press({250 + 35, 200});
    EXPECT_EQ(picks.size(), 1u);
}

TEST_F(PickingTest, PositionIsTakenThroughTheCurrentCamera) {
    auto& camera = world->add_new_child<Camera2D>("camera_2d");
    camera.set_position({500, 500});
    camera.set_zoom({2, 2});
    camera.make_current();
    pad(*world, {500, 500});  // on screen at the centre (187.5, 406), radius 40
    // Zoom 2 halves the distance: 35 px on screen is 17.5 in the world, inside the radius of 20,
    // while the 45 px below is 22.5 and misses.
    press({187.5f + 35, 406});
    EXPECT_EQ(picks.size(), 1u);
    press({187.5f + 45, 406});
    EXPECT_EQ(picks.size(), 1u);
}

TEST_F(PickingTest, ShapeIndexNamesTheShapeUnderThePointer) {
    Area2D& a = pad(*world, {0, 0});
    add_shape(a, rect({10, 10}), {100, 0});
    // This is about 100 px from the circle's centre, so the rectangle alone can answer.
    press({100, 2});
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_EQ(picks[0].shape_idx, 1);
}

// Marks every event handled in the input pass.
struct Eater : Node {
    void _input(const Ref<InputEvent>&) override { get_tree()->set_input_as_handled(); }
};

TEST_F(PickingTest, NotPickablePausedOrHandledGetsNothing) {
    Area2D& a = pad(*world, {0, 0});
    a.set_pickable(false);
    // Each block is lifted before the next is tried, so a silent press has one cause; the last
    // press shows that the same area still answers.
    press({0, 0});
    a.set_pickable(true);
    tree->set_pause(true);
    press({0, 0});
    tree->set_pause(false);
    auto& eater = world->add_new_child<Eater>("eater");
    eater.set_process_input(true);
    press({0, 0});
    EXPECT_TRUE(picks.empty());
    eater.set_process_input(false);
    press({0, 0});
    EXPECT_EQ(picks.size(), 1u);
}

TEST_F(PickingTest, BodiesAreNotPickableUnlessAskedTo) {
    CharacterBody2D& b = body({0, 0}, circle(10));
    int hits = 0;
    b.input_event.connect([&](Viewport*, Ref<InputEvent>, int) { ++hits; });
    press({0, 0});
    EXPECT_EQ(hits, 0);
    b.set_pickable(true);
    press({0, 0});
    EXPECT_EQ(hits, 1);
}

TEST_F(PickingTest, MouseEnteredAndExitedFollowTheMotion) {
    Area2D& a = pad(*world, {0, 0});
    std::vector<std::string> log;
    a.mouse_entered.connect([&] { log.push_back("in"); });
    a.mouse_exited.connect([&] { log.push_back("out"); });
    // The path goes outside, inside, inside, outside: the move from 5 to -5 stays in the circle
    // and must not log a second entry.
    for (Vector2 at : {Vector2(50, 0), Vector2(5, 0), Vector2(-5, 0), Vector2(50, 50)}) {
        auto m = std::make_shared<InputEventMouseMotion>();
        m->position = at;
        tree->dispatch_input(m);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"in", "out"}));
}

}  // namespace
}  // namespace eg::test
