// The player agent through the input pipeline: keyboard steering and facing, walking,
// running and idling with their footsteps, the first step's limit and the camera's zoom.
#include <cmath>

#include "engine/render/camera_2d.hpp"
#include "world_fixture.hpp"

namespace game {
namespace {

using testing::GameTestEnv;
using testing::WorldTest;

class AgentTest : public WorldTest {
protected:
    void SetUp() override { enter(); }
    eg::AnimatedSprite2D& sprite() const { return *agent->get_sprite(); }
};

// Keys held together, the input vector they should give (y points down, so Up is negative) and
// whether the sprite should then be mirrored.
struct KeyCase {
    std::vector<const char*> keys;
    eg::Vector2 input;
    bool faces_left;
};

TEST_F(AgentTest, HeldKeysGiveAUnitVectorAndTheFacing) {
    // Two perpendicular keys give 1/√2, about 0.7071, on each axis, so a diagonal is no longer
    // than a straight step. Opposite keys cancel to zero, and Shift alone gives no direction.
    const KeyCase cases[] = {
        {{"Right", "Up"}, {0.70710677f, -0.70710677f}, false},
        {{"Left"}, {-1.0f, 0.0f}, true},
        {{"Down", "Left"}, {-0.70710677f, 0.70710677f}, true},
        {{"Left", "Right"}, {0.0f, 0.0f}, false},
        {{"Shift"}, {0.0f, 0.0f}, false},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.keys.front());
        // Without this reset the mirroring left by "Down" and "Left" would carry over into "Left"
        // and "Right", which cancel and expect an unmirrored sprite.
        sprite().set_flip_h(false);
        for (const char* k : c.keys) env->key(k, true);
        env->frame();
        EXPECT_NEAR(agent->input.x, c.input.x, 1e-4);
        EXPECT_NEAR(agent->input.y, c.input.y, 1e-4);
        EXPECT_EQ(sprite().is_flipped_h(), c.faces_left);
        for (const char* k : c.keys) env->key(k, false);
        // Checked before the next frame: releasing the keys clears the input at once, while the
        // animation is looked at only after a frame has run.
        EXPECT_EQ(agent->input, eg::Vector2());
        env->frame();
        EXPECT_EQ(sprite().get_animation(), "idle");
    }
}

TEST_F(AgentTest, WalkRunAndIdleDriveTheFootsteps) {
    env->frame();  // the first change ("idle") makes the footstep player and plays nothing
    eg::AudioStreamPlayer* steps = agent->get_walk_audio();
    ASSERT_NE(steps, nullptr);
    EXPECT_FALSE(steps->is_playing());

    env->key("Right", true);
    env->frame();
    EXPECT_EQ(sprite().get_animation(), "walk");
    EXPECT_TRUE(steps->is_playing());
    EXPECT_DOUBLE_EQ(steps->get_pitch_scale(), 1.0);
    // At the 7.5 per step that the next test checks, the walking limit of 140 takes about 19
    // steps, so 30 frames are enough to reach it.
    env->frames(30);
    EXPECT_NEAR(agent->get_velocity().length(), Agent::MAX_SPEED, 1e-3);

    env->key("Shift", true);
    env->frame();
    EXPECT_EQ(sprite().get_animation(), "run");
    EXPECT_DOUBLE_EQ(steps->get_pitch_scale(), 1.6);
    EXPECT_DOUBLE_EQ(agent->active_speed, 210.0);
    // Climbing from 140 to 210 by 7.5 a step takes 10 steps, well within these 30 frames.
    env->frames(30);
    EXPECT_NEAR(agent->get_velocity().length(), 210.0, 1e-3);

    env->key("Shift", false);
    env->frame();
    EXPECT_EQ(sprite().get_animation(), "walk");
    EXPECT_DOUBLE_EQ(steps->get_pitch_scale(), 1.0);
    EXPECT_DOUBLE_EQ(agent->active_speed, 140.0);
    // Slowing down has no such ramp: two frames after Shift is released the speed is already back
    // at the walking limit.
    env->frame();
    EXPECT_NEAR(agent->get_velocity().length(), 140.0, 1e-3);

    env->key("Right", false);
    // A single frame without a direction is enough to stop completely, and the footsteps stop with
    // it.
    env->frame();
    EXPECT_EQ(sprite().get_animation(), "idle");
    EXPECT_EQ(agent->get_velocity(), eg::Vector2());
    EXPECT_FALSE(steps->is_playing());
}

TEST_F(AgentTest, TheFirstMovingStepIsLimitedToTenUnitsPerSecond) {
    // A velocity left from before (set by hand here) is cut to the first limit, 10.
    agent->set_velocity(eg::Vector2(100.0f, 0.0f));
    env->key("Right", true);
    env->frame();
    EXPECT_NEAR(agent->get_velocity().x, 10.0f, 1e-4);
    // From then on each step adds 7.5 (gravity 1) under the walking limit.
    env->frame();
    EXPECT_NEAR(agent->get_velocity().x, 17.5f, 1e-4);
}

TEST_F(AgentTest, TheFirstChangeOfAnimationPlaysNoFootstep) {
    // Unlike the walking test above, no idle frame comes first. The held key then keeps the same
    // animation, so there is no second change to start the sound.
    env->key("Right", true);
    env->frame();  // "walk" is the first change: it only makes the player
    ASSERT_NE(agent->get_walk_audio(), nullptr);
    EXPECT_FALSE(agent->get_walk_audio()->is_playing());
    env->frames(10);
    EXPECT_FALSE(agent->get_walk_audio()->is_playing());
}

TEST(AgentCamera, ZoomFollowsTheScreenHeight) {
    // The width stays the same, so only the height can change the zoom. For 812 the expected value
    // is 812 / 95 / 2.2, about 3.885.
    for (int h : {568, 812, 1080}) {
        GameTestEnv env({375, h});
        eg::Node* world = env.enter_world("earth_button");
        auto* agent = dynamic_cast<Agent*>(world->find_child("Earth_Agent"));
        ASSERT_NE(agent, nullptr);
        EXPECT_NEAR(agent->get_camera()->get_zoom().x, (h / 95.0) / 2.2, 1e-4);
    }
}

TEST(AgentBadScene, ASpriteWithoutFramesNeverMovesButStillReadsInput) {
    GameTestEnv env;
    auto garden = env.scene("Scenes/App/Pages/Player_World/Worlds/Garden_World")->instantiate();
    auto agent_root = env.scene("Scenes/App/Components/Composable_Scenes/Game_System/Agents/Players/Player_Agents/Fire_Agent")
                          ->instantiate();
    auto* agent = dynamic_cast<Agent*>(agent_root.get());
    ASSERT_NE(agent, nullptr);
    // The agent is not in a tree yet, so the frames are already missing when it enters one.
    agent->get_sprite()->set_sprite_frames(nullptr);
    agent->set_position(eg::Vector2(272, 536));
    // Ownership moves to the garden and then to the tree, while the plain agent pointer keeps
    // pointing at the same node.
    garden->add_child(std::move(agent_root));
    env.tree().set_current_scene(std::move(garden));
    env.key("Right", true);
    env.frames(10);
    EXPECT_FALSE(agent->animated_sprite_present);
    // The input still reads the held key as a full step to the right, yet ten frames later the
    // position is exactly the one set above.
    EXPECT_EQ(agent->input, eg::Vector2(1, 0));
    EXPECT_EQ(agent->get_position(), eg::Vector2(272, 536));
}

}  // namespace
}  // namespace game
