// One frame of the tree: frees and deferred calls at its end, pause and process modes, the
// deferred change of the current scene and the autoloads that survive it.
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "test_nodes.hpp"

namespace eg_test {
namespace {

using eg::Node;
using eg::ProcessMode;
using eg::SceneTree;
using eg::WeakHandle;

// The order matters to the journals compared below: physics comes before process, and the flush
// closes the frame.
void run_frame(SceneTree& tree) {
    tree.physics_step(1.0 / 60.0);
    tree.process_frame(1.0 / 60.0);
    tree.flush_end_of_frame();
}

// The deferred call is queued after queue_free but still sees the child, which proves that the
// flush runs calls first and frees second. The handle turns false only once the node is destroyed.
TEST(EndOfFrame, QueueFreeWaitsForTheEndOfTheFrameAfterDeferredCalls) {
    SceneTree tree;
    Node& scene = tree.get_root().add_new_child<Node>("scene");
    WeakHandle<Node> child = &scene.add_new_child<Node>("child");
    bool seen_in_deferred = false;
    child->queue_free();
    child->queue_free();  // twice is harmless
    tree.call_deferred([&] { seen_in_deferred = static_cast<bool>(child); });
    EXPECT_TRUE(child);
    EXPECT_EQ(scene.get_child_count(), 1);
    tree.flush_end_of_frame();
    EXPECT_TRUE(seen_in_deferred);
    EXPECT_FALSE(child);
    EXPECT_EQ(scene.get_child_count(), 0);
}

// The child is queued for freeing and then taken out by its owner. remove_child hands over
// ownership, so the queue entry left behind must not delete the node.
TEST(EndOfFrame, RemoveChildDetachesAtOnceEvenWhenQueuedForFreeing) {
    SceneTree tree;
    Node& scene = tree.get_root().add_new_child<Node>("scene");
    Node& child = scene.add_new_child<Node>("child");
    child.queue_free();
    std::unique_ptr<Node> taken = scene.remove_child(child);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(scene.get_child_count(), 0);
    EXPECT_FALSE(taken->is_inside_tree());
    // The tree does not free what the caller now owns; handing it back frees it at the end.
    WeakHandle<Node> weak = taken.get();
    // If this flush still acted on the earlier queue_free, `taken` would later delete the node a
    // second time.
    tree.flush_end_of_frame();
    EXPECT_TRUE(weak);
    tree.free_at_end_of_frame(std::move(taken));
    EXPECT_TRUE(weak);
    tree.flush_end_of_frame();
    EXPECT_FALSE(weak);
}

// Destroying the parent destroys the child it owns, so one of the two queued frees may meet a node
// that is already gone.
TEST(EndOfFrame, FreeingAParentAndItsChildInOneFrameIsSafe) {
    SceneTree tree;
    Node& parent = tree.get_root().add_new_child<Node>("parent");
    Node& child = parent.add_new_child<Node>("child");
    WeakHandle<Node> weak_parent = &parent, weak_child = &child;
    child.queue_free();
    parent.queue_free();
    tree.flush_end_of_frame();
    EXPECT_FALSE(weak_parent);
    EXPECT_FALSE(weak_child);
}

TEST(EndOfFrame, DeferredCallsRunFirstInFirstOutAlsoWhilePaused) {
    SceneTree tree;
    tree.set_pause(true);
    Node& node = tree.get_root().add_new_child<Node>("n");
    std::vector<int> order;
    // At the flush the queue holds 1, 2, 3. Running 1 appends 4 behind 3, and the flush goes on
    // until the queue is empty, which gives 1, 2, 3, 4.
    tree.call_deferred([&] {
        order.push_back(1);
        tree.call_deferred([&] { order.push_back(4); });  // queued meanwhile: same flush, last
    });
    node.call_deferred([&] { order.push_back(2); });
    tree.call_deferred([&] { order.push_back(3); });
    tree.flush_end_of_frame();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
}

TEST(EndOfFrame, DeferredCallOfAFreedNodeIsDropped) {
    SceneTree tree;
    Node& node = tree.get_root().add_new_child<Node>("n");
    bool ran = false;
    // A call queued through a node is tied to that node's life, unlike one queued through the
    // tree. Destroying the node before the flush cancels it.
    node.call_deferred([&] { ran = true; });
    std::unique_ptr<Node> gone = tree.get_root().remove_child(node);
    gone.reset();
    tree.flush_end_of_frame();
    EXPECT_FALSE(ran);
}

TEST(EndOfFrame, ADeferredCallOutsideATreeIsDroppedWithAWarning) {
    std::vector<std::string> warnings;
    eg::ScopedLogSink sink([&](eg::LogLevel level, std::string_view m) {
        if (level == eg::LogLevel::Warning) warnings.emplace_back(m);
    });
    SceneTree tree;
    auto loose = std::make_unique<Node>();
    loose->set_name("loose");
    bool ran = false;
    // With no tree there is no queue to hold the call, so it is dropped here with one warning and
    // is not kept for a later add_child.
    loose->call_deferred([&] { ran = true; });
    EXPECT_FALSE(ran);  // not at once
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("'loose' is not in the scene tree"), std::string::npos);
    // Nor later, once the node is in a tree.
    tree.get_root().add_child(std::move(loose));
    tree.flush_end_of_frame();
    EXPECT_FALSE(ran);
}

TEST(EndOfFrame, ADeferredCallThatRequeuesItselfForeverIsCut) {
    std::vector<std::string> errors;
    eg::ScopedLogSink sink([&](eg::LogLevel level, std::string_view m) {
        if (level == eg::LogLevel::Error) errors.emplace_back(m);
    });
    SceneTree tree;
    // The lambda captures `again` by reference to requeue itself, so the function object must
    // outlive the flush. Since calls queued during a flush run in the same flush, it would never
    // return without a limit; reaching the limit logs one error.
    std::function<void()> again = [&] { tree.call_deferred(again); };
    tree.call_deferred(again);
    tree.flush_end_of_frame();
    EXPECT_EQ(errors.size(), 1u);
}

// Pause: which nodes still get their per-frame, physics and input calls.
struct PauseCase {
    ProcessMode parent_mode;
    ProcessMode child_mode;
    bool paused;
    // One expectation covers the physics, process and input calls as well as can_process().
    bool child_runs;
};

class PauseModes : public ::testing::TestWithParam<PauseCase> {};

// Builds parent and child with the row's modes, runs one frame and one input dispatch, and
// compares the whole journal. The parent switches on none of the callbacks, so only lines of the
// child are expected.
TEST_P(PauseModes, ResolveThroughTheParent) {
    const PauseCase& c = GetParam();
    Journal j;
    SceneTree tree;
    auto parent = make_node("parent", j);
    parent->set_process_mode(c.parent_mode);
    auto& child = parent->add_child(make_node("child", j));
    child.set_process_mode(c.child_mode);
    child.set_process(true);
    child.set_physics_process(true);
    child.set_process_input(true);
    tree.set_current_scene(std::move(parent));
    tree.set_pause(c.paused);
    // Entering the tree has already written enter and ready lines, which are not part of the
    // comparison.
    j.clear();
    run_frame(tree);
    // A null event will do, because RecordingNode::_input never looks at it.
    tree.dispatch_input(nullptr);
    Journal expected;
    if (c.child_runs) expected = {"physics:child", "process:child", "input:child"};
    EXPECT_EQ(j, expected);
    EXPECT_EQ(child.can_process(), c.child_runs);
}

using PM = ProcessMode;
// Inherit takes the parent's mode; any other mode on the child decides by itself. So a Disabled
// parent stops an Inherit child but not an Always one. With Inherit on both, the child behaves as
// Pausable: it runs unpaused and stops when paused.
INSTANTIATE_TEST_SUITE_P(Table, PauseModes, ::testing::Values(
    PauseCase{PM::Inherit, PM::Inherit, false, true},
    PauseCase{PM::Inherit, PM::Inherit, true, false},
    PauseCase{PM::Pausable, PM::Inherit, true, false},
    PauseCase{PM::Always, PM::Inherit, true, true},          // children of process-always run
    PauseCase{PM::Always, PM::Pausable, true, false},
    PauseCase{PM::WhenPaused, PM::Inherit, true, true},
    PauseCase{PM::WhenPaused, PM::Inherit, false, false},
    PauseCase{PM::Inherit, PM::Disabled, false, false},
    PauseCase{PM::Disabled, PM::Inherit, true, false},
    PauseCase{PM::Disabled, PM::Always, true, true},
    PauseCase{PM::Pausable, PM::Always, true, true}));

TEST(SceneChange, HappensAtTheEndOfTheFrameAndKeepsPauseAndAutoloads) {
    Journal j;
    SceneTree tree;
    Node& global = tree.add_autoload(make_node("Global", j));
    tree.set_current_scene(make_node("Old", j));
    WeakHandle<Node> old = tree.get_current_scene();
    tree.set_pause(true);
    // Only queues the change: the checks below still find Old as the current scene until the
    // flush.
    tree.change_scene_deferred([&] { return make_node("New", j); });
    bool old_current_in_deferred = false;
    tree.call_deferred([&] { old_current_in_deferred = tree.get_current_scene() == old.get(); });
    EXPECT_EQ(tree.get_current_scene(), old.get());
    // Drops the enter and ready lines of Global and Old, so the journal shows the change alone.
    j.clear();
    tree.flush_end_of_frame();
    EXPECT_TRUE(old_current_in_deferred);  // the change comes after the deferred calls
    EXPECT_FALSE(old);
    ASSERT_NE(tree.get_current_scene(), nullptr);
    EXPECT_EQ(tree.get_current_scene()->get_name(), "New");
    EXPECT_TRUE(tree.is_paused());
    EXPECT_EQ(tree.get_autoload("Global"), &global);
    EXPECT_EQ(tree.get_root().get_child(0), &global);
    // Old leaves before New enters. Global has no line at all, which shows that the autoload never
    // left the tree during the change.
    EXPECT_EQ(j, (Journal{"exit:Old", "enter:New", "ready:New"}));
}

TEST(SceneChange, ANullSceneKeepsTheCurrentOne) {
    SceneTree tree;
    tree.set_current_scene(std::make_unique<Node>());
    Node* current = tree.get_current_scene();
    // A factory that returns null stands for a scene that could not be made; the change is then
    // given up and the old scene stays.
    tree.change_scene_deferred([] { return std::unique_ptr<Node>(); });
    tree.flush_end_of_frame();
    EXPECT_EQ(tree.get_current_scene(), current);
}

TEST(SceneChange, RemovingTheCurrentSceneFromAHandlerIsSafe) {
    Journal j;
    SceneTree tree;
    tree.set_current_scene(make_node("Main", j));
    // Freeing the current scene must also clear the tree's pointer to it. The next change then
    // starts from no scene at all.
    tree.get_current_scene()->queue_free();
    tree.flush_end_of_frame();
    EXPECT_EQ(tree.get_current_scene(), nullptr);
    tree.change_scene_deferred([&] { return make_node("Next", j); });
    tree.flush_end_of_frame();
    ASSERT_NE(tree.get_current_scene(), nullptr);
    // Two flushes have run, and each advances the frame counter by one.
    EXPECT_EQ(tree.get_frame(), 2);
}

// A scene's containers lay themselves out in deferred calls queued as it enters: they run in
// the frame that brings it in, so that frame is drawn laid out.
TEST(SceneChange, WhatTheNewSceneQueuesAsItEntersRunsBeforeTheFrameEnds) {
    // Queues a call from within a queued call, so the flush must keep draining after the scene
    // change, not just make one more pass over what _ready left.
    struct Queuing : Node {
        bool* ran = nullptr;
        void _ready() override {
            // The inner lambda copies the pointer instead of capturing `this`, so it does not
            // depend on the node when it runs.
            get_tree()->call_deferred([this] { get_tree()->call_deferred([r = ran] { *r = true; }); });
        }
    };
    SceneTree tree;
    tree.set_current_scene(std::make_unique<Node>());
    bool ran = false;
    tree.change_scene_deferred([&] {
        auto scene = std::make_unique<Queuing>();
        scene->ran = &ran;
        return scene;
    });
    tree.flush_end_of_frame();
    EXPECT_TRUE(ran);
    // However many rounds the flush needs, it counts as one frame.
    EXPECT_EQ(tree.get_frame(), 1);
}

}  // namespace
}  // namespace eg_test
