// A composed garden world in a headless run, with its agent, dove and their parts at hand.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "../support/game_test_env.hpp"
#include "engine/audio/audio_stream_player.hpp"
#include "engine/audio/audio_stream_player_2d.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/scene/packed_scene.hpp"
#include "engine/render/animated_sprite_2d.hpp"
#include "engine/render/sprite_2d.hpp"
#include "engine/ui/texture_button.hpp"
#include "world/agent.hpp"
#include "world/attendant_agent.hpp"
#include "world/backpack.hpp"
#include "world/joystick.hpp"

namespace game::testing {

class WorldTest : public ::testing::Test {
protected:
    std::unique_ptr<GameTestEnv> env;
    eg::Node* world = nullptr;
    Agent* agent = nullptr;
    Attendant_Agent* dove = nullptr;
    Joystick* joystick = nullptr;
    Backpack* backpack = nullptr;

    // Enters the world of `button` on a screen of `viewport`, with the resources under `res_dir`.
    void enter(const std::string& button = "fire_button", eg::Vector2i viewport = {375, 812},
               const std::string& res_dir = EG_RES_DIR) {
        env = std::make_unique<GameTestEnv>(viewport, 7, res_dir);
        world = env->enter_world(button);
        ASSERT_NE(world, nullptr);
        pick_up();
    }
    // Finds the agent and the dove of the current world again (after a switch).
    void pick_up() {
        world = env->tree().get_current_scene();
        const int n = world->get_child_count();
        agent = dynamic_cast<Agent*>(world->get_child(n - 2));
        dove = dynamic_cast<Attendant_Agent*>(world->get_child(n - 1));
        ASSERT_NE(agent, nullptr);
        ASSERT_NE(dove, nullptr);
        joystick = agent->get_joystick();
        backpack = agent->get_backpack();
    }
    // The centre of the backpack's button on the screen.
    eg::Vector2 backpack_button_centre() const {
        const eg::Rect2 r = backpack->get_button()->get_global_rect();
        return r.position + r.size * 0.5f;
    }
};

}  // namespace game::testing
