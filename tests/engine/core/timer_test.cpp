// Timer nodes and the tree's one-shot timers, driven by whole frames of 1/60 s.
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/core/scene_tree_timer.hpp"
#include "engine/core/timer.hpp"
#include "test_nodes.hpp"

namespace eg_test {
namespace {

using eg::SceneTree;
using eg::Timer;

// Each test builds a fresh tree, connects a counter to a timer's timeout signal and steps frames
// with run(), which turns the counter's growth into a list of frame numbers. Expected lists are
// seconds times 60, so a wait of 0.5 s must fire on frame 30. Counting goes on past the last
// expected firing, so an extra one would show up in the list.
constexpr double kFrame = 1.0 / 60.0;

// Runs frames until `count` have passed; returns the frame numbers (from 1) at which `fired` grew.
std::vector<int> run(SceneTree& tree, int count, const int& fired) {
    // The counter is a const reference that the caller's lambda changes during process_frame. Two
    // firings within one frame would give a single entry.
    std::vector<int> at;
    for (int f = 1; f <= count; ++f) {
        int before = fired;
        tree.process_frame(kFrame);
        tree.flush_end_of_frame();
        if (fired != before) at.push_back(f);
    }
    return at;
}

TEST(TimerNode, OneShotFiresOnceAfterExactlyItsTime) {
    SceneTree tree;
    Timer& t = tree.get_root().add_new_child<Timer>("t");
    int fired = 0;
    t.timeout.connect([&] { ++fired; });
    t.set_one_shot(true);
    t.start(0.5);
    EXPECT_DOUBLE_EQ(t.get_time_left(), 0.5);
    EXPECT_EQ(run(tree, 60, fired), (std::vector<int>{30}));
    EXPECT_TRUE(t.is_stopped());
    EXPECT_EQ(t.get_time_left(), 0.0);
}

TEST(TimerNode, RepeatingKeepsItsRhythm) {
    SceneTree tree;
    Timer& t = tree.get_root().add_new_child<Timer>("t");
    int fired = 0;
    t.timeout.connect([&] { ++fired; });
    t.start(0.25);
    EXPECT_EQ(run(tree, 61, fired), (std::vector<int>{15, 30, 45, 60}));
    EXPECT_FALSE(t.is_stopped());
}

TEST(TimerNode, AutostartStopPausedAndTreePause) {
    SceneTree tree;
    auto timer = std::make_unique<Timer>();
    timer->set_autostart(true);
    timer->set_wait_time(0.1);
    timer->set_one_shot(true);
    Timer& t = static_cast<Timer&>(tree.get_root().add_child(std::move(timer)));
    // Entering the tree is what starts an autostart timer, before any frame has run.
    EXPECT_FALSE(t.is_stopped());
    int fired = 0;
    t.timeout.connect([&] { ++fired; });
    // Its own pause flag and the tree's pause both hold the time left.
    t.set_paused(true);
    run(tree, 10, fired);
    t.set_paused(false);
    // No frame runs between clearing one pause and setting the other, so these 20 frames, well
    // over 0.1 s, must not use up any time.
    tree.set_pause(true);
    run(tree, 10, fired);
    EXPECT_EQ(fired, 0);
    EXPECT_DOUBLE_EQ(t.get_time_left(), 0.1);
    // The tree is still paused here; Always alone lets the timer go on, and the untouched 0.1 s
    // takes 6 frames.
    t.set_process_mode(eg::ProcessMode::Always);
    EXPECT_EQ(run(tree, 10, fired), (std::vector<int>{6}));
    // Stop cancels.
    t.start();
    t.stop();
    EXPECT_TRUE(run(tree, 10, fired).empty());
}

TEST(TimerNode, RefusesANonPositiveWaitTime) {
    eg::ScopedLogSink quiet([](eg::LogLevel, std::string_view) {});
    Timer t;
    t.set_wait_time(0.0);
    t.set_wait_time(-1.0);
    // Both calls were refused, so the default of 1.0 is still in place.
    EXPECT_EQ(t.get_wait_time(), 1.0);
}

TEST(TreeTimer, FiresOnceAndByDefaultRunsWhilePaused) {
    SceneTree tree;
    tree.set_pause(true);
    int always = 0, pausable = 0;
    tree.create_timer(0.5)->timeout.connect([&] { ++always; });  // the caller may drop it
    auto held = tree.create_timer(0.5, false);
    held->timeout.connect([&] { ++pausable; });
    EXPECT_EQ(run(tree, 40, always), (std::vector<int>{30}));
    EXPECT_EQ(pausable, 0);
    tree.set_pause(false);
    // The 40 paused frames took nothing from this timer, so it needs its full 30 from here.
    EXPECT_EQ(run(tree, 40, pausable), (std::vector<int>{30}));
    EXPECT_TRUE(held->has_fired());
}

}  // namespace
}  // namespace eg_test
