// The garden world as a selection enters it: the template's tile map, then the character at
// its start and the dove at its own, both running, drawn and stopped by the garden's walls.
#include <gtest/gtest.h>

#include "../support/game_test_env.hpp"
#include "engine/audio/audio_stream_player.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/render/animated_sprite_2d.hpp"
#include "engine/render/camera_2d.hpp"
#include "engine/render/tile_map.hpp"
#include "engine/render/viewport.hpp"
#include "world/agent.hpp"
#include "world/attendant_agent.hpp"
#include "world/garden_world.hpp"

namespace game {
namespace {

using testing::GameTestEnv;

// The order of the children matters beyond drawing: WorldTest::pick_up also finds the agent and
// the dove as the last two. A node added after them would break that lookup.
TEST(WorldComposition, TheCharacterAndTheDoveComeLastAtTheirStartPoints) {
    GameTestEnv env;
    eg::Node* world = env.enter_world("fire_button");
    ASSERT_NE(world, nullptr);
    ASSERT_NE(dynamic_cast<Garden_World*>(world), nullptr);
    const int n = world->get_child_count();
    // With at least three children, the indexes 0, n - 2 and n - 1 name three different nodes.
    ASSERT_GE(n, 3);
    EXPECT_NE(dynamic_cast<eg::TileMap*>(world->get_child(0)), nullptr);
    auto* agent = dynamic_cast<Agent*>(world->get_child(n - 2));
    auto* dove = dynamic_cast<Attendant_Agent*>(world->get_child(n - 1));
    ASSERT_NE(agent, nullptr);
    ASSERT_NE(dove, nullptr);
    EXPECT_EQ(agent->get_name(), "Fire_Agent");
    EXPECT_EQ(agent->get_position(), eg::Vector2(272, 536));
    // The dove starts 136 units straight above the agent, whose y is 536.
    EXPECT_EQ(dove->get_position(), eg::Vector2(272, 400));
    EXPECT_TRUE(agent->animated_sprite_present);
    EXPECT_TRUE(agent->get_camera()->is_current());
    EXPECT_FALSE(env.tree().is_paused());
}

// One environment enters all four worlds in turn, so the world and agent pointers are fetched anew
// in each round and not kept from the round before.
TEST(WorldComposition, EveryCharacterSceneMakesAnAgentWithItsNodes) {
    GameTestEnv env;
    for (const char* button : {"air_button", "fire_button", "earth_button", "water_button"}) {
        SCOPED_TRACE(button);
        eg::Node* world = env.enter_world(button);
        auto* agent = dynamic_cast<Agent*>(world->get_child(world->get_child_count() - 2));
        ASSERT_NE(agent, nullptr);
        EXPECT_TRUE(agent->animated_sprite_present);
        EXPECT_NE(agent->get_camera(), nullptr);
        EXPECT_NE(agent->get_joystick(), nullptr);
        EXPECT_NE(agent->get_backpack(), nullptr);
        ASSERT_NE(agent->get_vibe_player(), nullptr);
        EXPECT_TRUE(agent->get_vibe_player()->is_playing());
    }
}

// The agent starts at x = 272 and walks left for 1200 frames. It must have moved, yet still be to
// the right of -584, which is -592 plus a margin of 8.
TEST(WorldComposition, TheGardensWallsStopTheAgent) {
    GameTestEnv env;
    eg::Node* world = env.enter_world();
    auto* agent = dynamic_cast<Agent*>(world->get_child(world->get_child_count() - 2));
    auto* tiles = dynamic_cast<eg::TileMap*>(world->get_child(0));
    ASSERT_NE(tiles, nullptr);
    // Walk left for a long time: the hedge round the garden must hold the agent inside.
    env.key("Left", true);
    env.frames(60 * 20);
    env.key("Left", false);
    const eg::Vector2 p = agent->get_position();
    EXPECT_GT(p.x, -592.0f + 8.0f);
    EXPECT_LT(p.x, 272.0f);
    // Either sign of being stopped will do: a collision in the agent's last slide, or a leftward
    // speed below 1. An agent still walking freely to the left meets neither.
    EXPECT_TRUE(agent->get_slide_collision_count() > 0 || agent->get_velocity().x > -1.0f);
}

}  // namespace
}  // namespace game
