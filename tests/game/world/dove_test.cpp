// The dove: its explore and hover cycle, the boundary turn, following the agent with its
// single circling step, and a dove without frames.
#include "engine/core/timer.hpp"
#include "world_fixture.hpp"

namespace game {
namespace {

using testing::GameTestEnv;
using testing::WorldTest;
using eg::Vector2;
using State = Attendant_Agent::ATTENDANT_STATE;

class DoveTest : public WorldTest {
protected:
    void SetUp() override { enter(); }
    const std::string& animation() const { return dove->get_sprite()->get_animation(); }
    double pitch() const { return dove->get_flap_audio()->get_pitch_scale(); }
};

TEST_F(DoveTest, ExploresSevenSecondsThenHoversTwo) {
    EXPECT_EQ(dove->current_state, State::EXPLORE);
    EXPECT_EQ(animation(), "flying");
    ASSERT_NE(dove->get_flap_audio(), nullptr);
    EXPECT_TRUE(dove->get_flap_audio()->is_playing());
    EXPECT_DOUBLE_EQ(pitch(), 1.2);
    env->frames(7 * 60 - 2);
    EXPECT_EQ(dove->current_state, State::EXPLORE);
    env->frames(2);
    EXPECT_EQ(dove->current_state, State::IDLE);
    EXPECT_EQ(animation(), "idle");
    EXPECT_DOUBLE_EQ(pitch(), 1.0);
    const Vector2 hover = dove->get_position();
    env->frames(2 * 60 - 1);
    EXPECT_EQ(dove->get_position(), hover);
    env->frames(1);
    EXPECT_EQ(dove->current_state, State::EXPLORE);
}

TEST_F(DoveTest, ExploringFliesAtThirtyUnitsPerAxis) {
    dove->movement_direction = Vector2(1, -1);
    const Vector2 start = dove->get_position();
    env->frames(60);
    EXPECT_NEAR(dove->get_position().x - start.x, 30.0f, 0.1f);
    EXPECT_NEAR(dove->get_position().y - start.y, -30.0f, 0.1f);
}

struct BoundaryCase {
    const char* side;
    Vector2 at;
    Vector2 heading;
    int fixed_axis;   // 0: x is fixed, 1: y is fixed
    float fixed_value;
};

TEST_F(DoveTest, NearALineOfTheBoxItTurnsBack) {
    const BoundaryCase cases[] = {
        {"top", {272, -456 + 100}, {0, -1}, 1, 1.0f},
        {"right", {1072 - 100, 400}, {1, 0}, 0, -1.0f},
        {"bottom", {272, 1240 - 100}, {0, 1}, 1, -1.0f},
        {"left", {-584 + 100, 400}, {-1, 0}, 0, 1.0f},
        {"top before right", {1072 - 50, -456 + 50}, {1, -1}, 1, 1.0f},
    };
    for (const BoundaryCase& c : cases) {
        SCOPED_TRACE(c.side);
        dove->current_state = State::EXPLORE;
        dove->set_position(c.at);
        dove->movement_direction = c.heading;
        env->frame();
        const Vector2 d = dove->movement_direction;
        EXPECT_FLOAT_EQ(c.fixed_axis == 0 ? d.x : d.y, c.fixed_value);
        const float other = c.fixed_axis == 0 ? d.y : d.x;
        EXPECT_TRUE(other == -1.0f || other == 0.0f || other == 1.0f);
        EXPECT_EQ(dove->get_sprite()->is_flipped_h(), d.x < 0.0f);
    }
    // Beyond the band nothing turns it.
    dove->set_position(Vector2(272, -456 - 130));
    dove->movement_direction = Vector2(0, -1);
    env->frame();
    EXPECT_EQ(dove->movement_direction, Vector2(0, -1));
}

TEST_F(DoveTest, TheBoxIsSetByTheScene) {
    // The garden's scene gives the box; a scene that moves a line moves the turn with it.
    EXPECT_EQ(dove->get("top_boundary").as_float(), -456.0);
    EXPECT_EQ(dove->get("right_boundary").as_float(), 1072.0);
    EXPECT_EQ(dove->get("bottom_boundary").as_float(), 1240.0);
    EXPECT_EQ(dove->get("left_boundary").as_float(), -584.0);
    dove->set("top_boundary", eg::Variant(0.0));
    dove->current_state = State::EXPLORE;
    dove->set_position(Vector2(272, 100));
    dove->movement_direction = Vector2(0, -1);
    env->frame();
    EXPECT_EQ(dove->top_boundary, 0.0);
    EXPECT_EQ(dove->movement_direction.y, 1.0f);
}

TEST_F(DoveTest, FollowsTheAgentCirclesOnceAndHoversWhenItLeaves) {
    // Bring the dove near the agent: the area sees it at the next step.
    dove->set_position(agent->get_position() + Vector2(0, -60));
    env->frame();
    ASSERT_EQ(dove->current_state, State::FOLLOW);
    EXPECT_DOUBLE_EQ(dove->friction, 10.0);
    EXPECT_EQ(animation(), "flying");
    const Vector2 target = agent->get_position() + Vector2(-10, -65);

    // Until the first contact it closes a fiftieth of the gap per step.
    Vector2 before = dove->get_position();
    env->frame();
    EXPECT_NEAR(dove->get_position().x, before.x + (target.x - before.x) / 50.0f, 1e-3);
    EXPECT_NEAR(dove->get_position().y, before.y + (target.y - before.y) / 50.0f, 1e-3);
    int steps = 0;
    while (!dove->initial_contact && steps++ < 600) env->frame();
    ASSERT_TRUE(dove->initial_contact);
    const double angle_after_contact = dove->angle;
    EXPECT_NEAR(angle_after_contact, 2.0 / 60.0, 1e-9);

    // From then on a tenth per step, and never another circling step.
    env->frames(120);
    EXPECT_DOUBLE_EQ(dove->angle, angle_after_contact);
    EXPECT_LT(dove->get_position().distance_to(target), 0.5f);

    // The agent walks off: the dove hovers at once, wherever the timer stands.
    agent->set_position(agent->get_position() + Vector2(0, 400));
    env->frame();
    EXPECT_EQ(dove->current_state, State::IDLE);
    EXPECT_EQ(animation(), "idle");
    EXPECT_DOUBLE_EQ(pitch(), 1.0);
    EXPECT_DOUBLE_EQ(dove->friction, 50.0);

    // The repeating timer takes the dove back into its cycle.
    eg::Timer* timer = dove->get_timer();
    ASSERT_FALSE(timer->is_stopped());
    env->frames(static_cast<int>(timer->get_time_left() * 60.0) + 2);
    EXPECT_EQ(dove->current_state, State::EXPLORE);

    // Coming back: followed again, a tenth per step at once, no second circle.
    dove->set_position(agent->get_position() + Vector2(0, -60));
    env->frame();
    ASSERT_EQ(dove->current_state, State::FOLLOW);
    env->frames(60);
    EXPECT_DOUBLE_EQ(dove->angle, angle_after_contact);
}

// Running trails the dove furthest behind (about 31 units past its place by the agent); its
// detection must still hold the agent in every direction, down above all.
TEST_F(DoveTest, ARunningChildKeepsItsDove) {
    const char* const directions[][2] = {{"Down", nullptr}, {"Down", "Right"}, {"Down", "Left"}, {"Right", nullptr},
                                         {"Left", nullptr},  {"Up", nullptr},    {"Up", "Left"}};
    const Vector2 start = agent->get_position();
    dove->set_position(start + Vector2(-10, -65));
    env->frame();
    ASSERT_EQ(dove->current_state, State::FOLLOW);
    env->key("Shift", true);
    for (const auto& keys : directions) {
        SCOPED_TRACE(std::string(keys[0]) + (keys[1] ? std::string("+") + keys[1] : ""));
        for (const char* k : keys)
            if (k) env->key(k, true);
        for (int frame = 0; frame < 90; ++frame) {  // long past the steady trailing distance
            env->frame();
            ASSERT_EQ(dove->current_state, State::FOLLOW) << "frame " << frame;
        }
        EXPECT_EQ(agent->get_sprite()->get_animation(), "run");
        EXPECT_GT(agent->get_velocity().length(), 150.0f);  // faster than walking: not against a wall
        for (const char* k : keys)
            if (k) env->key(k, false);
        // Back to the start for the next run, the dove at its place above.
        agent->set_position(start);
        dove->set_position(start + Vector2(-10, -65));
        env->frame();
    }
    env->key("Shift", false);
}

TEST(DoveBadScene, ADoveWithoutFramesStartsNothing) {
    GameTestEnv env;
    auto root = env.scene("Scenes/App/Components/Composable_Scenes/Game_System/Agents/Attendants/Campanions/Dove_Agent")
                    ->instantiate();
    auto* dove = dynamic_cast<Attendant_Agent*>(root.get());
    ASSERT_NE(dove, nullptr);
    dove->get_sprite()->set_sprite_frames(nullptr);
    env.tree().set_current_scene(std::move(root));
    env.frames(8 * 60);
    EXPECT_EQ(dove->current_state, State::IDLE);
    EXPECT_EQ(dove->get_flap_audio(), nullptr);
    EXPECT_TRUE(dove->get_timer()->is_stopped());
    EXPECT_EQ(dove->get_position(), Vector2());
}

}  // namespace
}  // namespace game
