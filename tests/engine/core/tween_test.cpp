// Tweens: property steps in sequence and together, intervals, callbacks, loops, binding to a node.
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/core/tween.hpp"
#include "test_nodes.hpp"

namespace eg_test {
namespace {

using eg::Color;
using eg::SceneTree;
using eg::Tween;
using eg::Vector2;

// Tweens are built on a live tree, stepped a known number of frames, and the node's properties are
// compared with values worked out by hand. With 60 frames to the second, each expected number is
// start + (end - start) * elapsed / duration. Steps run one after another unless they are joined,
// so the frame counts within a test add up from call to call. The tests also check how a tween
// ends: by finishing, by kill(), by an error or through the loss of its node.
constexpr double kFrame = 1.0 / 60.0;

void frames(SceneTree& tree, int count) {
    for (int i = 0; i < count; ++i) {
        tree.process_frame(kFrame);
        tree.flush_end_of_frame();
    }
}

struct TweenFixture : ::testing::Test {
    // The node writes its lifecycle entries here, so the journal is declared before the tree and
    // outlives it.
    Journal j;
    SceneTree tree;
    RecordingNode* node = nullptr;
    void SetUp() override {
        node = static_cast<RecordingNode*>(&tree.get_root().add_child(make_node("n", j)));
        // Drops the entries written on entering the tree, so that a test sees just what it caused
        // itself.
        j.clear();
    }
};

TEST_F(TweenFixture, SequenceOfFadeInHoldFadeOut) {
    // The splash panel's cycle: 0 -> 1 over 1 s, hold 1 s, 1 -> 0 over 1 s, then finished.
    node->set_tint(Color(1, 1, 1, 0));
    auto tween = node->create_tween();
    tween->tween_property(*node, "tint", Color(1, 1, 1, 1), 1.0);
    tween->tween_interval(1.0);
    tween->tween_property(*node, "tint", Color(1, 1, 1, 0), 1.0);
    int finished = 0;
    tween->finished.connect([&] { ++finished; });
    frames(tree, 30);
    EXPECT_NEAR(node->get_tint().a, 0.5, 1e-5);
    frames(tree, 30);
    EXPECT_FLOAT_EQ(node->get_tint().a, 1.0f);
    // Frame 120 is the last of the hold, so the tint has not started to fall yet.
    frames(tree, 60);
    EXPECT_FLOAT_EQ(node->get_tint().a, 1.0f);
    // Frame 165 is 45 frames into the fade-out: 1 - 45/60 = 0.25.
    frames(tree, 45);
    EXPECT_NEAR(node->get_tint().a, 0.25, 1e-5);
    EXPECT_EQ(finished, 0);
    frames(tree, 15);
    EXPECT_FLOAT_EQ(node->get_tint().a, 0.0f);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(tween->is_valid());
    // A finished tween leaves the tree's list by itself, even though the test still holds a
    // pointer to it.
    EXPECT_EQ(tree.get_tween_count(), 0u);
}

TEST_F(TweenFixture, StartValueIsTakenWhenTheStepBeginsUnlessGiven) {
    auto tween = tree.create_tween();
    tween->tween_property(*node, "offset", Vector2(10, 0), 0.5);
    tween->tween_property(*node, "offset", Vector2(10, 20), 0.5);             // from (10, 0)
    tween->tween_property(*node, "speed", 4.0, 0.5).from(2.0);
    // Set after from(2.0), so it must not matter: halfway through its step the speed is 3.0,
    // between 2 and 4.
    node->set_speed(100.0);
    tween->tween_property(*node, "count", 10, 0.5).from_current();            // from 0, now
    // from_current() has already stored 0. Halfway to 10 the count is therefore 5; starting from 7
    // it would be 8.5.
    node->set_count(7);
    frames(tree, 15);
    EXPECT_EQ(node->get_offset(), Vector2(5, 0));
    // Frame 45 is 15 frames into the second step, which took over x = 10 from the first and has
    // moved y halfway to 20.
    frames(tree, 30);
    EXPECT_EQ(node->get_offset(), Vector2(10, 10));
    frames(tree, 30);
    EXPECT_DOUBLE_EQ(node->get_speed(), 3.0);
    frames(tree, 30);
    EXPECT_EQ(node->get_count(), 5);
}

TEST_F(TweenFixture, ParallelStepsRunTogetherAndLeftoverTimeFlowsOn) {
    auto tween = tree.create_tween();
    tween->set_parallel(true);
    tween->tween_property(*node, "speed", 2.5, 1.0).from(0.0);
    tween->tween_property(*node, "offset", Vector2(60, 0), 0.5);
    // chain() overrides the parallel default for this one step, so the callback waits for the
    // longest of the joined steps, the 1 s speed change, and not for the offset that ends at 0.5
    // s.
    tween->chain().tween_callback([&] { j.push_back("callback"); });
    frames(tree, 30);
    EXPECT_DOUBLE_EQ(node->get_speed(), 1.25);
    EXPECT_EQ(node->get_offset(), Vector2(60, 0));
    EXPECT_TRUE(j.empty());
    frames(tree, 30);
    EXPECT_EQ(j, (Journal{"callback"}));  // zero-length steps run in the frame the others end
    // parallel() joins one step only.
    auto second = tree.create_tween();
    second->tween_interval(0.5);
    second->parallel().tween_property(*node, "speed", 0.0, 0.5);
    // Starts only when the interval and the speed step, which share the first 0.5 s, are both
    // over. The count is thus still 0 after 30 frames and 30 after 60.
    second->tween_property(*node, "count", 60, 1.0).from(0);
    frames(tree, 30);
    EXPECT_DOUBLE_EQ(node->get_speed(), 0.0);
    EXPECT_EQ(node->get_count(), 0);
    frames(tree, 30);
    EXPECT_EQ(node->get_count(), 30);
}

TEST_F(TweenFixture, LoopsAndKill) {
    int calls = 0;
    auto tween = tree.create_tween();
    tween->set_loops(3).tween_interval(0.25);
    tween->tween_callback([&] { ++calls; });
    // Three loops of 0.25 s need 45 frames; the remaining 75 show that no fourth one follows.
    frames(tree, 120);
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(tween->is_valid());

    auto forever = tree.create_tween();
    // Zero loops means endless. One round lasts 30 frames, so 60 frames add two calls to the three
    // above.
    forever->set_loops(0).tween_interval(0.5);
    forever->tween_callback([&] { ++calls; });
    frames(tree, 60);
    EXPECT_EQ(calls, 5);
    forever->kill();
    frames(tree, 60);
    EXPECT_EQ(calls, 5);
}

TEST_F(TweenFixture, EndlessLoopWithoutTimeAndEmptyTweenEndWithAnError) {
    int errors = 0;
    eg::ScopedLogSink sink([&](eg::LogLevel level, std::string_view) { errors += level == eg::LogLevel::Error; });
    int calls = 0;
    auto endless = tree.create_tween();
    // A callback takes no time, so repeating it endlessly would never let the frame end. It runs
    // once and the tween is then stopped with an error.
    endless->set_loops(0).tween_callback([&] { ++calls; });
    auto empty = tree.create_tween();
    frames(tree, 2);
    EXPECT_EQ(calls, 1);
    // One error for each tween; the second frame adds none because both are already invalid.
    EXPECT_EQ(errors, 2);
    EXPECT_FALSE(endless->is_valid());
    EXPECT_FALSE(empty->is_valid());
}

TEST_F(TweenFixture, BoundTweenPausesWithItsNodeAndDiesWithIt) {
    auto tween = node->create_tween();
    tween->tween_property(*node, "speed", 11.5, 1.0).from(1.5);
    int finished = 0;
    tween->finished.connect([&] { ++finished; });
    tree.set_pause(true);
    frames(tree, 30);
    EXPECT_DOUBLE_EQ(node->get_speed(), 1.5);  // not begun: the tree is paused
    // A bound tween follows its node's process mode, so it now runs although the tree is still
    // paused: 30 of 60 frames give 1.5 + 10 * 0.5 = 6.5.
    node->set_process_mode(eg::ProcessMode::Always);
    frames(tree, 30);
    EXPECT_DOUBLE_EQ(node->get_speed(), 6.5);
    // An unbound tween stops while paused unless told to go on.
    auto unbound = tree.create_tween();
    // Lasts 10 frames, so it would reach 10 in the run below if the pause did not hold it.
    unbound->tween_property(*node, "count", 10, 1.0 / 6.0).from(0);
    auto going = tree.create_tween();
    going->set_pause_mode(Tween::PauseMode::Process).tween_property(*node, "label", "x", 0.0);
    frames(tree, 10);
    EXPECT_EQ(node->get_count(), 0);
    EXPECT_EQ(node->get_label(), "x");
    node->queue_free();
    // The node is freed at the end of this frame. The bound tween has had 41 of its 60 frames by
    // then, so it dies unfinished and finished is not emitted.
    frames(tree, 1);
    EXPECT_FALSE(tween->is_valid());
    EXPECT_EQ(finished, 0);
    tree.set_pause(false);
    frames(tree, 20);  // the unbound one's object is gone: it ends without touching it
    EXPECT_FALSE(unbound->is_valid());
}

TEST_F(TweenFixture, AnUnknownPropertyIsReportedOnceAndTheTweenStillEnds) {
    int errors = 0;
    eg::ScopedLogSink sink([&](eg::LogLevel level, std::string_view) { errors += level == eg::LogLevel::Error; });
    auto tween = tree.create_tween();
    tween->tween_property(*node, "no_such", 1.0, 0.25);
    tween->tween_property(*node, "label", 5, 0.25);  // a number for a text: refused when set
    int finished = 0;
    tween->finished.connect([&] { ++finished; });
    frames(tree, 40);
    // One error per faulty step, although each step lasts 15 frames. Both steps still take their
    // time, and finished comes after frame 30.
    EXPECT_EQ(errors, 2);
    EXPECT_EQ(node->get_label(), "none");
    EXPECT_EQ(finished, 1);
}

TEST(TweenOutsideTree, NodeOutsideTheTreeGetsNoTween) {
    eg::ScopedLogSink quiet([](eg::LogLevel, std::string_view) {});
    eg::Node loose;
    // Without a tree there is nothing to step the tween, so the caller has to expect null here.
    EXPECT_EQ(loose.create_tween(), nullptr);
}

}  // namespace
}  // namespace eg_test
