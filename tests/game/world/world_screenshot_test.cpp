// Pictures of the garden for review: with EG_WORLD_SHOTS set to a folder, the world is
// composed on a phone and on a tablet screen and saved as PNGs there. Without it the test
// only checks that a frame of the world draws something.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "../support/game_test_env.hpp"
#include "engine/render/renderer.hpp"
#include "world/agent.hpp"
#include "world/backpack.hpp"

namespace game {
namespace {

using testing::GameTestEnv;

struct Shot {
    eg::Vector2i size;
    const char* name;
};

TEST(WorldScreenshot, TheWorldDrawsOnPhoneAndTabletScreens) {
    const char* folder = std::getenv("EG_WORLD_SHOTS");
    for (Shot shot : {Shot{{375, 812}, "phone"}, Shot{{810, 1080}, "tablet"}}) {
        SCOPED_TRACE(shot.name);
        GameTestEnv env(shot.size);
        eg::Node* world = env.enter_world("water_button");
        env.frames(30);
        ASSERT_NE(env.renderer(), nullptr);
        env.renderer()->draw_frame(env.tree());
        EXPECT_GT(env.renderer()->get_stats().items_drawn, 3);
        if (!folder) continue;
        const std::string base = std::string(folder) + "/world_" + shot.name;
        EXPECT_TRUE(env.screenshot(base + ".png"));
        // Open the backpack, walk a little, and look again.
        auto* agent = dynamic_cast<Agent*>(world->find_child("Water_Agent"));
        ASSERT_NE(agent, nullptr);
        agent->get_backpack()->on_backpack_button_pressed();
        env.key("Right", true);
        env.frames(40);
        EXPECT_TRUE(env.screenshot(base + "_walking_menu.png"));
        env.key("Right", false);
        auto* menu = agent->get_backpack()->find_child("MiniGame_Selection");
        ASSERT_NE(menu, nullptr);
        menu->call("on_compass_pressed");
        env.frames(3);
        EXPECT_TRUE(env.screenshot(base + "_pause.png"));
    }
}

}  // namespace
}  // namespace game
