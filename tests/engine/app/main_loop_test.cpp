// The headless main loop: virtual clock, fixed physics, frame limits and the services.
#include <gtest/gtest.h>

#include "../storage/temp_dir.hpp"
#include "app_test_support.hpp"
#include "engine/core/log.hpp"
#include "engine/core/timer.hpp"

namespace eg_test {
namespace {

using eg::Application;

TEST(MainLoop, HeadlessFramesAreExactlyOneSixtiethAndClocksFollow) {
    // The options fix the start time at 1700000000, which the wall-clock check below builds on.
    Application app(headless_options());
    auto probe = std::make_unique<Probe>();
    Probe* p = probe.get();
    ASSERT_TRUE(app.start(std::move(probe)));
    eg::Clock* clock = app.tree().get_service<eg::Clock>();
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock->get_ticks_msec(), 0u);
    for (int i = 0; i < 120; ++i) ASSERT_TRUE(app.step());
    EXPECT_EQ(p->frames, 120);
    EXPECT_EQ(p->physics_steps, 120);  // exactly one physics step a frame
    EXPECT_DOUBLE_EQ(p->last_delta, 1.0 / 60.0);
    EXPECT_EQ(clock->get_ticks_msec(), 2000u);
    // 120 frames of 1/60 s are exactly 2 s. Adding a frame length rounded to 16667 microseconds
    // would give 2000040, so the clock must not gather rounding errors.
    EXPECT_EQ(clock->get_ticks_usec(), 2000000u);
    EXPECT_DOUBLE_EQ(clock->get_unix_time(), 1700000002.0);
    // The application and the tree each report a frame number, and the two must stay in step.
    EXPECT_EQ(app.get_frame(), 120);
    EXPECT_EQ(app.tree().get_frame(), 120);
}

TEST(MainLoop, TimersRunOnTheVirtualClock) {
    Application app(headless_options());
    ASSERT_TRUE(app.start(std::make_unique<eg::Node>()));
    auto& timer = app.tree().get_current_scene()->add_new_child<eg::Timer>("t");
    int fired_at = -1;
    // Inside the callback get_frame() is still the index of the running frame. Half a second is 30
    // frames, numbered 0 to 29, so the timer fires in frame 29.
    timer.timeout.connect([&] { fired_at = static_cast<int>(app.get_frame()); });
    timer.set_one_shot(true);
    timer.start(0.5);
    // Ten frames more than needed, so a timer that fires slightly late shows its frame number
    // instead of -1.
    for (int i = 0; i < 40; ++i) app.step();
    EXPECT_EQ(fired_at, 29);  // the 30th frame, counted from 0
}

TEST(MainLoop, FramesOptionEndsTheRun) {
    eg::AppOptions o = headless_options();
    o.frames = 5;
    Application app(o);
    ASSERT_TRUE(app.start());
    int steps = 0;
    while (app.step()) ++steps;
    // The fifth call does run its frame, which is why the counter reads 5 although only four calls
    // returned true.
    EXPECT_EQ(steps, 4);  // the fifth step reports the end
    EXPECT_EQ(app.get_frame(), 5);
    // Stepping after the end is allowed: it returns false again and runs no frame, so the counter
    // stays at 5.
    EXPECT_FALSE(app.step());
    EXPECT_EQ(app.get_frame(), 5);
}

TEST(MainLoop, ServicesAndSettings) {
    Application app(headless_options());
    ASSERT_TRUE(app.start());
    eg::SceneTree& tree = app.tree();
    // Compares addresses: the tree must hand out this very application.
    EXPECT_EQ(tree.get_service<eg::Application>(), &app);
    ASSERT_NE(tree.get_service<eg::Input>(), nullptr);
    ASSERT_NE(tree.get_service<eg::ResourceLoader>(), nullptr);
    ASSERT_NE(tree.get_service<eg::RandomNumberGenerator>(), nullptr);
    ASSERT_NE(tree.get_service<eg::BuildInfo>(), nullptr);
    ASSERT_NE(tree.get_service<eg::UserDataDir>(), nullptr);
#ifdef NDEBUG
    // The expected answer follows NDEBUG as this test is compiled, so tests and engine have to be
    // built in the same mode.
    EXPECT_FALSE(tree.get_service<eg::BuildInfo>()->is_debug_build());
#else
    EXPECT_TRUE(tree.get_service<eg::BuildInfo>()->is_debug_build());
#endif
    // The actions come from res/project.json.
    const eg::InputMap& map = app.input_map();
    for (const char* action : {"ui_left", "ui_right", "ui_up", "ui_down", "ui_run", "ui_skip", "ui_cancel"})
        EXPECT_TRUE(map.has_action(action)) << action;
    EXPECT_EQ(map.action_get_events("ui_left").size(), 2u);
    EXPECT_EQ(map.action_get_events("ui_skip").size(), 4u);
    // Both directions of emulation are on together, so an emulated event must not be turned back
    // into its source.
    EXPECT_TRUE(app.input().is_emulating_touch_from_mouse());
    EXPECT_TRUE(app.input().is_emulating_mouse_from_touch());
    // The options set no viewport, so this is the default size.
    EXPECT_EQ(app.viewport_size(), eg::Vector2i(375, 812));
    EXPECT_EQ(app.settings().get(eg::ProjectSettings::DEFAULT_GRAVITY), eg::Variant(1));
}

TEST(MainLoop, MissingResourceRootIsAClearError) {
    std::vector<std::string> errors;
    eg::ScopedLogSink sink([&](eg::LogLevel level, std::string_view m) {
        if (level == eg::LogLevel::Error) errors.emplace_back(m);
    });
    eg::AppOptions o = headless_options();
    o.res_dir = "/nonexistent/res";
    Application app(o);
    EXPECT_FALSE(app.start());
    EXPECT_EQ(app.exit_code(), 1);
    // Exactly one error: a missing folder must not set off a string of follow-up messages.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("/nonexistent/res"), std::string::npos);
}

TEST(MainLoop, UserDirOptionMovesTheDataFolder) {
    const eg::test::TempDir scratch("eg-main-loop");
    ASSERT_FALSE(scratch.path().empty());
    eg::AppOptions o = headless_options();
    o.user_dir = scratch.file("user");
    Application app(o);
    ASSERT_TRUE(app.start());
    // The option is given without a closing slash and the path comes back with one, ready for a
    // file name to be added.
    EXPECT_EQ(app.user_dir().get_path(), o.user_dir + "/");
}

}  // namespace
}  // namespace eg_test
