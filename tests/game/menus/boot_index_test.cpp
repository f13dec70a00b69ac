// The boot screen on the virtual clock: panels in reverse child order, 0.5 s of waiting, 3 s
// per panel, the main menu at 0.5 + 3n s, and the skip by key or tap (once per press, also
// when held down, and before the first panel).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/utilities.hpp"
#include "engine/app/application.hpp"
#include "engine/audio/audio_stream_player.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_event_key.hpp"
#include "engine/input/keys.hpp"
#include "menu_test_env.hpp"
#include "menus/boot_index.hpp"
#include "menus/start_index.hpp"

namespace game {
namespace {

using testing::BOOT_SCENE;
using testing::LogLines;
using testing::MenuEnv;

// Names of the splash panels drawn now, in child order.
std::vector<std::string> visible_panels(Boot_Index& boot) {
    std::vector<std::string> out;
    eg::Node* container = boot.find_child("splash_container");
    if (!container) return out;
    for (eg::Node* child : container->get_children()) {
        auto* panel = dynamic_cast<Tween_Modulate_A*>(child);
        if (panel && panel->is_visible()) out.push_back(panel->get_name());
    }
    return out;
}

using Names = std::vector<std::string>;

class BootTest : public ::testing::Test {
protected:
    MenuEnv menu;
    Boot_Index* boot = nullptr;

    void SetUp() override {
        boot = dynamic_cast<Boot_Index*>(menu.open(BOOT_SCENE));
        ASSERT_NE(boot, nullptr);
    }
    bool on_menu() { return dynamic_cast<Start_Index*>(menu.current()) != nullptr; }
    void press_space() { menu.env().key("Space", true), menu.env().key("Space", false); }
};

TEST_F(BootTest, PanelsShowLastChildFirstThenTheMenuAtNinePointFiveSeconds) {
    EXPECT_EQ(visible_panels(*boot), Names{});
    menu.seconds(0.4);
    EXPECT_TRUE(boot->is_waiting());
    EXPECT_EQ(visible_panels(*boot), Names{});

    // Half way into the first fade-in, then in the hold, of each panel in turn.
    const struct {
        double at;
        const char* panel;
        float alpha;
    } steps[] = {
        {1.0, "garden_panel", 0.5f}, {2.0, "garden_panel", 1.0f}, {4.0, "friends_panel", 0.5f},
        {5.0, "friends_panel", 1.0f}, {7.0, "learn_panel", 0.5f}, {8.0, "learn_panel", 1.0f},
    };
    double now = 0.4;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.at);
        menu.seconds(step.at - now);
        now = step.at;
        ASSERT_EQ(visible_panels(*boot), Names{step.panel});
        EXPECT_NEAR(boot->get_current_splash()->get_modulate().a, step.alpha, 0.03f);
    }
    menu.seconds(9.5 - now - 2.0 / 60.0);
    EXPECT_FALSE(on_menu());
    menu.frames(4);
    EXPECT_TRUE(on_menu());
}

TEST_F(BootTest, EntryPlaysTheFanfareOnBootAndLeavesTheCursorShown) {
    eg::AudioStreamPlayer* fanfare = nullptr;
    for (eg::Node* child : boot->get_children())
        if (auto* p = dynamic_cast<eg::AudioStreamPlayer*>(child)) fanfare = p;
    ASSERT_NE(fanfare, nullptr);
    EXPECT_EQ(fanfare->get_bus(), "Boot");
    ASSERT_NE(fanfare->get_stream(), nullptr);
    EXPECT_EQ(fanfare->get_stream()->get_path(), Boot_Index::FANFARE);
    EXPECT_TRUE(fanfare->is_playing());
    ASSERT_NE(boot->get_util(), nullptr);
    EXPECT_TRUE(menu.env().app().input().is_mouse_visible());
    EXPECT_EQ(menu.master().viewport_size, eg::Vector2(375, 812));
}

TEST_F(BootTest, SkipStartsTheNextPanelInTheSameFrameFromClear) {
    menu.seconds(1.5);
    ASSERT_EQ(visible_panels(*boot), Names{"garden_panel"});
    eg::WeakHandle<eg::Node> garden(boot->get_current_splash());
    press_space();
    // The skipped panel left its container at once and goes at the end of the frame; the next
    // one starts from opacity 0, alone on screen.
    ASSERT_TRUE(garden);
    EXPECT_EQ(garden->get_parent(), nullptr);
    EXPECT_EQ(visible_panels(*boot), Names{"friends_panel"});
    EXPECT_FLOAT_EQ(boot->get_current_splash()->get_modulate().a, 0.0f);
    menu.frames(1);
    EXPECT_FALSE(garden);
    // The rest runs on its own clock: two more whole panels, then the menu.
    menu.seconds(6.0 - 2.0 / 60.0);
    EXPECT_FALSE(on_menu());
    menu.frames(4);
    EXPECT_TRUE(on_menu());
}

TEST_F(BootTest, HoldingTheKeyDownSkipsOnce) {
    menu.seconds(1.0);
    menu.env().key("Space", true);
    for (int i = 0; i < 10; ++i) {
        menu.env().send(eg::InputEventKey::make(eg::key_from_name("Space"), true, true));  // repeats
        menu.frames(1);
    }
    menu.env().key("Space", false);
    EXPECT_EQ(visible_panels(*boot), Names{"friends_panel"});
    EXPECT_EQ(boot->splash_screens.size(), 1u);
}

TEST_F(BootTest, ATapAnywhereSkipsOnce) {
    menu.seconds(1.0);
    menu.env().tap({30, 700});  // a finger down and up, with the mouse events made of it
    EXPECT_EQ(visible_panels(*boot), Names{"friends_panel"});
    EXPECT_EQ(boot->splash_screens.size(), 1u);
    menu.env().click({200, 200});  // a mouse click makes a touch too: one more skip, not two
    EXPECT_EQ(visible_panels(*boot), Names{"learn_panel"});
}

TEST_F(BootTest, SkippingTheLastPanelSwitchesAtTheEndOfTheFrameAndLaterPressesDoNothing) {
    menu.seconds(1.0);
    press_space();
    press_space();
    EXPECT_EQ(visible_panels(*boot), Names{"learn_panel"});
    press_space();
    EXPECT_TRUE(boot->is_switching());
    EXPECT_EQ(visible_panels(*boot), Names{});
    LogLines log;
    press_space();  // nothing left: no second switch, no message
    EXPECT_TRUE(log.lines().empty());
    EXPECT_FALSE(on_menu());
    menu.frames(1);
    EXPECT_TRUE(on_menu());
}

TEST_F(BootTest, APressBeforeTheFirstPanelStartsItAtOnceAndTheDelayStartsNothingMore) {
    menu.seconds(0.1);
    press_space();
    EXPECT_FALSE(boot->is_waiting());
    EXPECT_EQ(visible_panels(*boot), Names{"garden_panel"});
    menu.seconds(0.6);  // past the end of the delay
    EXPECT_EQ(visible_panels(*boot), Names{"garden_panel"});
    EXPECT_EQ(boot->splash_screens.size(), 2u);
    // The show runs from the press: three panels of 3 s, then the menu.
    menu.seconds(9.0 - 0.6 - 2.0 / 60.0);
    EXPECT_FALSE(on_menu());
    menu.frames(4);
    EXPECT_TRUE(on_menu());
}

TEST_F(BootTest, SkippingEverythingBeforeTheFirstFrameEndsStillReachesTheMenu) {
    // The menu scene is read after the first frame is drawn; a switch asked for earlier reads it then.
    for (int i = 0; i < 4; ++i) press_space();
    EXPECT_TRUE(boot->is_switching());
    menu.frames(1);
    EXPECT_TRUE(on_menu());
}

TEST_F(BootTest, APanelTakenAwayBeforeItsTurnIsNeverStarted) {
    menu.seconds(1.0);
    eg::Node* friends = boot->find_child("friends_panel");
    ASSERT_NE(friends, nullptr);
    friends->queue_free();
    menu.frames(1);
    press_space();
    EXPECT_EQ(visible_panels(*boot), Names{"learn_panel"});
}

TEST(BootWithoutPanels, TheMenuFollowsTheDelay) {
    MenuEnv menu;
    ASSERT_NE(menu.open_fixture("boot_no_panels.scene"), nullptr);
    menu.seconds(0.5 - 2.0 / 60.0);
    EXPECT_EQ(menu.current()->get_name(), "Boot_Index");
    menu.frames(4);
    EXPECT_NE(dynamic_cast<Start_Index*>(menu.current()), nullptr);
}

// Without its menu the game has nothing to go on to: the run ends as failed, with the loader's
// one error line naming the file, instead of leaving the splash up for good.
TEST(BootWithoutMenu, AMissingMenuSceneEndsTheRunAsFailedWithOneLine) {
    MenuEnv menu;
    LogLines log;
    eg::Node* boot = menu.open_fixture("boot_missing_menu.scene");
    ASSERT_NE(boot, nullptr);
    menu.frames(3);
    EXPECT_EQ(menu.env().app().exit_code(), eg::Application::EXIT_FAILED);
    EXPECT_FALSE(menu.env().app().step());
    // (The fixture has no fanfare either; that line is not the menu's.)
    int menu_errors = 0;
    for (const auto& line : log.lines())
        menu_errors += line.level == eg::LogLevel::Error && line.text.find("No_Such_Menu") != std::string::npos;
    EXPECT_EQ(menu_errors, 1);
    EXPECT_TRUE(log.contains("Cannot load 'Scenes/App/Pages/Main_Menu/No_Such_Menu.scene'"));
}

}  // namespace
}  // namespace game
