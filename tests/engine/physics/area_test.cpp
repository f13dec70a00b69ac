/*
 * Places bodies and areas around an Area2D, runs physics steps and compares the signals it emits
 * with an expected list. Overlaps are worked out during a step, so a test sets up its nodes, calls
 * step() and only then looks at the events. A body being freed is the exception, as its exit
 * arrives in the end-of-frame flush. Recorder turns the four signals into strings in order of
 * arrival, which lets one comparison check names, order and the absence of repeats.
 */
#include <string>
#include <vector>

#include "physics_fixture.hpp"

namespace eg::test {
namespace {

// Records the area's reports as "+name" and "-name".
struct Recorder {
    std::vector<std::string> events;

    // The handlers keep a pointer to this recorder, so it must live as long as the area can emit.
    // Names are copied into the strings, which stay valid after the node is gone.
    void watch(Area2D& a) {
        a.body_entered.connect([this](Node* n) { events.push_back("+" + n->get_name()); });
        a.body_exited.connect([this](Node* n) { events.push_back("-" + n->get_name()); });
        a.area_entered.connect([this](Node* n) { events.push_back("+area " + n->get_name()); });
        a.area_exited.connect([this](Node* n) { events.push_back("-area " + n->get_name()); });
    }
};

// TearDown resets the tree before the test object is destroyed, so r still exists when late exits
// arrive. Left to the destructors, r would go first, because derived members are destroyed before
// those of the base.
class AreaTest : public PhysicsTest {
protected:
    Recorder r;  // outlives the tree: bodies leaving at teardown still report
};

// The radii add up to 40, so the two overlap while the agent is between x = 60 and x = 140. At i
// == 40 it has made 41 moves and stands at x = 82, well inside.
TEST_F(AreaTest, ReportsEntryAndExitOnceEachOverManySteps) {
    Area2D& a = area({100, 0}, circle(30));
    r.watch(a);
    CharacterBody2D& agent = body({0, 0}, circle(10), "agent");
    // Walks right through the area, 2 px per step, from x = 0 to x = 200.
    for (int i = 0; i < 100; ++i) {
        agent.set_velocity({120, 0});
        agent.move_and_slide();
        step();
        if (i == 40) {
            EXPECT_EQ(a.get_overlapping_bodies(), std::vector<Node*>{&agent});
        }
    }
    EXPECT_EQ(r.events, (std::vector<std::string>{"+agent", "-agent"}));
    EXPECT_FALSE(a.has_overlapping_bodies());
}

// The reach is 40 + 10 = 50, so at x = 50 the shapes merely touch and the entry comes one step
// later. After 30 steps the dove is at x = 60, its own edge still 25 px short of the agent.
TEST_F(AreaTest, AreaCarriedByAMovingBodyFindsAStillOne) {
    CharacterBody2D& dove = body({0, 0}, circle(5), "dove");
    dove.set_collision_layer(2);  // the area ignores its own carrier
    auto& detection = dove.add_new_child<Area2D>("detection_area_2d");
    add_shape(detection, circle(40));
    r.watch(detection);
    body({100, 0}, circle(10), "agent");
    for (int i = 0; i < 30; ++i) {
        dove.set_velocity({120, 0});  // 2 px per step: reaches x = 50 after 25 steps
        dove.move_and_slide();
        step();
    }
    EXPECT_EQ(r.events, std::vector<std::string>{"+agent"});
}

TEST_F(AreaTest, ReportsArrivalsInThePhysicsStepNotBefore) {
    Area2D& a = area({0, 0}, rect({40, 40}));
    r.watch(a);
    body({0, 0}, circle(5), "agent");
    EXPECT_TRUE(r.events.empty());
    step();
    EXPECT_EQ(r.events, std::vector<std::string>{"+agent"});
    // Staying inside for five more steps must not repeat the entry.
    step(5);
    EXPECT_EQ(r.events.size(), 1u);
}

TEST_F(AreaTest, TouchingTheEdgeIsNotInside) {
    Area2D& a = area({0, 0}, rect({40, 40}));
    r.watch(a);
    body({30, 0}, circle(10), "agent");  // its edge exactly on the area's edge
    step();
    EXPECT_TRUE(r.events.empty());
}

// Only the detector's signals are recorded, so whatever "other" reports about it does not show up
// here.
TEST_F(AreaTest, SeesStaticBodiesAndOtherAreas) {
    Area2D& a = area({0, 0}, circle(20), "detector");
    r.watch(a);
    wall({10, 0}, {10, 10}, "rock");
    area({-10, 0}, circle(5), "other");
    step();
    EXPECT_EQ(r.events, (std::vector<std::string>{"+rock", "+area other"}));
}

// Masks and layers are bit sets, so 2 means layer 2. "on_one" stays on the default layer and
// misses the mask; "hidden" matches it but is left out because it is not monitorable.
TEST_F(AreaTest, MaskAndMonitorableFilter) {
    Area2D& a = area({0, 0}, circle(20));
    a.set_collision_mask(2);
    r.watch(a);
    CharacterBody2D& on_one = body({0, 0}, circle(5), "on_one");
    CharacterBody2D& on_two = body({5, 0}, circle(5), "on_two");
    on_two.set_collision_layer(2);
    Area2D& hidden = area({0, 5}, circle(5), "hidden");
    hidden.set_collision_layer(2);
    hidden.set_monitorable(false);
    step();
    EXPECT_EQ(r.events, std::vector<std::string>{"+on_two"});
    (void)on_one;
}

TEST_F(AreaTest, SwitchingMonitoringOffReportsExits) {
    Area2D& a = area({0, 0}, circle(20));
    r.watch(a);
    body({0, 0}, circle(5), "agent");
    step();
    a.set_monitoring(false);
    // The body has not moved; this step ends the overlap only because monitoring is off.
    step();
    EXPECT_EQ(r.events, (std::vector<std::string>{"+agent", "-agent"}));
    step(3);
    EXPECT_EQ(r.events.size(), 2u);
}

TEST_F(AreaTest, BodyFreedInsideReportsExitWhileStillAlive) {
    Area2D& a = area({0, 0}, circle(20));
    std::vector<std::string> names;
    a.body_exited.connect([&](Node* n) { names.push_back(n->get_name()); });
    CharacterBody2D& agent = body({0, 0}, circle(5), "agent");
    step();
    agent.queue_free();
    // queue_free only marks the node and the flush destroys it. The exit has to be emitted in
    // between, since the handler reads the node's name.
    tree->flush_end_of_frame();
    EXPECT_EQ(names, std::vector<std::string>{"agent"});
    EXPECT_TRUE(a.get_overlapping_bodies().empty());
    step(2);
    EXPECT_EQ(names.size(), 1u);
}

// Both bodies overlap in the same step, so a second report is still due when the first handler
// destroys the area. The emitting code must notice this and not go on using the dead area.
TEST_F(AreaTest, HandlerFreeingTheAreaStopsFurtherReports) {
    Area2D& a = area({0, 0}, circle(20));
    int calls = 0;
    a.body_entered.connect([&](Node*) {
        ++calls;
        // The returned pointer owns the area and goes out of scope at the end of the handler. From
        // then on the reference a dangles, so the rest of the test leaves it alone.
        std::unique_ptr<Node> gone = world->remove_child(a);  // destroyed right here
    });
    body({0, 0}, circle(5), "one");
    body({1, 0}, circle(5), "two");
    step();
    EXPECT_EQ(calls, 1);
    step();
    EXPECT_EQ(calls, 1);
}

TEST_F(AreaTest, PausedAreaStandsStill) {
    Area2D& a = area({0, 0}, circle(20));
    r.watch(a);
    tree->set_pause(true);
    CharacterBody2D& agent = body({0, 0}, circle(5), "agent");
    // The agent keeps running during the pause, so the silence comes from the area being paused
    // and not from an idle body.
    agent.set_process_mode(ProcessMode::Always);
    step(3);
    EXPECT_TRUE(r.events.empty());
    tree->set_pause(false);
    step();
    EXPECT_EQ(r.events, std::vector<std::string>{"+agent"});
}

TEST_F(AreaTest, AreaLeavingTheTreeForgetsSilently) {
    Area2D& a = area({0, 0}, circle(20));
    r.watch(a);
    body({0, 0}, circle(5), "agent");
    step();
    // Ownership passes to out, which keeps the area alive outside the tree. Its list of overlaps
    // is dropped without an exit, so after it is added again the same body counts as a new
    // arrival.
    std::unique_ptr<Node> out = world->remove_child(a);
    EXPECT_EQ(r.events, std::vector<std::string>{"+agent"});
    world->add_child(std::move(out));
    step();
    EXPECT_EQ(r.events, (std::vector<std::string>{"+agent", "+agent"}));
}

}  // namespace
}  // namespace eg::test
