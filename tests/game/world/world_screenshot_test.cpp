// The garden as drawn: the water character low in the first view (the dove above it) and in
// the middle once it walks, the sand of the garden around it and the backpack at the bottom
// right, on a phone and on a tablet screen.
// With EG_WORLD_SHOTS set to a folder the pictures are also saved there for review.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "../support/game_test_env.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/texture.hpp"
#include "world/agent.hpp"
#include "world/backpack.hpp"

namespace game {
namespace {

using testing::GameTestEnv;

struct Shot {
    eg::Vector2i size;
    const char* name;
};

// The water character's blues, the garden's sand and the backpack's orange, loosely: the
// tests ask what a look at the screen would tell, not exact pixel values.
bool is_water_blue(eg::Color c) { return c.b > 0.6f && c.b > c.r + 0.25f; }
bool is_sand(eg::Color c) { return c.r > 0.8f && c.g > 0.65f && c.b < 0.8f && c.r > c.b + 0.15f; }
bool is_backpack_orange(eg::Color c) { return c.r > 0.8f && c.g > 0.3f && c.g < 0.7f && c.b < 0.35f; }

// The share of pixels of `area` (fractions of the picture) for which `test` holds, sampled
// every 3 pixels.
template <class Test>
double share(const eg::Texture2D& picture, eg::Rect2 area, Test test) {
    const eg::Vector2 size = picture.get_size();
    int hits = 0, seen = 0;
    for (float y = area.position.y * size.y; y < area.end().y * size.y; y += 3.0f)
        for (float x = area.position.x * size.x; x < area.end().x * size.x; x += 3.0f) {
            ++seen;
            hits += test(picture.get_pixel(static_cast<int>(x), static_cast<int>(y))) ? 1 : 0;
        }
    return seen ? static_cast<double>(hits) / seen : 0.0;
}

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
        Ref<eg::Texture2D> picture = env.renderer()->capture();
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->get_size(), eg::Vector2(static_cast<float>(shot.size.x), static_cast<float>(shot.size.y)));
        // The first view frames the character low on the screen with the dove above it.
        EXPECT_GT(share(*picture, eg::Rect2(0.42f, 0.8f, 0.16f, 0.1f), is_water_blue), 0.3);
        EXPECT_LT(share(*picture, eg::Rect2(0.0f, 0.0f, 1.0f, 0.5f), is_water_blue), 0.01);
        // Sand all around it: the top of the screen and its sides.
        EXPECT_GT(share(*picture, eg::Rect2(0.0f, 0.3f, 1.0f, 0.3f), is_sand), 0.85);
        EXPECT_GT(share(*picture, eg::Rect2(0.0f, 0.6f, 0.2f, 0.2f), is_sand), 0.85);
        EXPECT_GT(share(*picture, eg::Rect2(0.8f, 0.4f, 0.2f, 0.2f), is_sand), 0.85);
        // The backpack in the bottom right corner, nowhere else.
        EXPECT_GT(share(*picture, eg::Rect2(0.6f, 0.8f, 0.4f, 0.2f), is_backpack_orange), 0.05);
        EXPECT_LT(share(*picture, eg::Rect2(0.0f, 0.0f, 1.0f, 0.7f), is_backpack_orange), 0.001);
        {
            // From the first step on, the camera follows the character in the middle of the screen.
            GameTestEnv walked(shot.size);
            walked.enter_world("water_button");
            walked.key("Right", true);
            walked.frames(10);
            walked.key("Right", false);
            walked.frames(60);
            walked.renderer()->draw_frame(walked.tree());
            Ref<eg::Texture2D> after = walked.renderer()->capture();
            ASSERT_NE(after, nullptr);
            EXPECT_GT(share(*after, eg::Rect2(0.42f, 0.45f, 0.16f, 0.12f), is_water_blue), 0.3);
            EXPECT_LT(share(*after, eg::Rect2(0.0f, 0.0f, 1.0f, 0.3f), is_water_blue), 0.01);
        }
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
