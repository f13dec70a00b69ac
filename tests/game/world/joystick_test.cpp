// The joystick's worked examples (r = 50) through real drags, and the overlap rule between a
// touch on the backpack and the joystick, on a touch screen and with the mouse.
#include "engine/input/input_event_mouse.hpp"
#include "engine/input/input_event_touch.hpp"
#include "engine/physics/collision_shape_2d.hpp"
#include "engine/physics/rectangle_shape_2d.hpp"
#include "world_fixture.hpp"

namespace game {
namespace {

using testing::GameTestEnv;
using testing::LogLines;
using testing::WorldTest;
using eg::Vector2;

class JoystickTest : public WorldTest {
protected:
    void SetUp() override { enter(); }
    Vector2 knob() const { return joystick->get_inner()->get_position(); }
};

TEST_F(JoystickTest, ADragOutputsTheDirectionFromThePreviousDragPoint) {
    ASSERT_DOUBLE_EQ(joystick->joystick_collision_radius, 50.0);
    EXPECT_FALSE(joystick->is_visible());
    const Vector2 home = joystick->get_global_position();

    env->touch(home, true);
    env->drag(home, {0, 0}, {1, 0});
    EXPECT_EQ(agent->input, Vector2());  // on the centre: shown, recentred
    EXPECT_TRUE(joystick->is_visible());

    env->drag(home + Vector2(20, 0), {20, 0});
    EXPECT_EQ(agent->input, Vector2(1, 0));
    EXPECT_EQ(knob(), Vector2(10, 0));
    EXPECT_EQ(joystick->get_global_position(), home + Vector2(20, 0));

    // A jump of 7 r or more counts as no steering; the next drag near it steers again.
    const Vector2 far = home + Vector2(20, 350);
    env->drag(far, {0, 330});
    EXPECT_EQ(agent->input, Vector2());
    EXPECT_TRUE(joystick->is_visible());
    env->drag(far + Vector2(0, 12), {0, 12});
    EXPECT_EQ(agent->input, Vector2(0, 1));

    // A drag to exactly the previous point: shown, knob at the centre, no direction.
    env->drag(far + Vector2(0, 12), {0, 0}, {1, 0});
    EXPECT_EQ(agent->input, Vector2());
    EXPECT_EQ(knob(), Vector2());
    EXPECT_TRUE(joystick->is_visible());

    // Lifting the finger hides it and stops the agent at that same event.
    env->drag(far + Vector2(30, 12), {30, 0});
    EXPECT_EQ(agent->input, Vector2(1, 0));
    env->touch(far + Vector2(30, 12), false);
    EXPECT_FALSE(joystick->is_visible());
    EXPECT_EQ(knob(), Vector2());
    EXPECT_EQ(agent->input, Vector2());
}

TEST_F(JoystickTest, ADiagonalDragClampsTheKnobToACircle) {
    const Vector2 home = joystick->get_global_position();
    env->touch(home, true);
    env->drag(home + Vector2(30, 40), {30, 40});
    EXPECT_NEAR(agent->input.x, 0.6f, 1e-6f);
    EXPECT_NEAR(agent->input.y, 0.8f, 1e-6f);
    // r / 5 = 10 from the centre along the drag, not 10 on each axis.
    EXPECT_NEAR(knob().x, 6.0f, 1e-5f);
    EXPECT_NEAR(knob().y, 8.0f, 1e-5f);
    EXPECT_NEAR(knob().length(), 10.0f, 1e-5f);
}

TEST_F(JoystickTest, ANewTouchSteersFromWhereItCameDown) {
    // Walk down, lift the finger.
    const Vector2 home = joystick->get_global_position();
    env->touch(home, true);
    env->drag(home + Vector2(0, 20), {0, 20});
    EXPECT_EQ(agent->input, Vector2(0, 1));
    env->touch(home + Vector2(0, 20), false);
    // A new finger further right and up: its first drag right steers right, not down-right
    // from where the last gesture ended.
    const Vector2 down_at = home + Vector2(100, -100);
    env->touch(down_at, true);
    EXPECT_FALSE(joystick->is_visible());
    EXPECT_EQ(agent->input, Vector2());
    env->drag(down_at + Vector2(20, 0), {20, 0});
    EXPECT_EQ(agent->input, Vector2(1, 0));
    EXPECT_EQ(joystick->get_global_position(), down_at + Vector2(20, 0));
}

TEST_F(JoystickTest, ASteeredAgentWalksThatWay) {
    const Vector2 home = joystick->get_global_position();
    env->touch(home, true);
    env->drag(home, {0, 0}, {1, 0});
    env->drag(home + Vector2(0, -20), {0, -20}, {1, 0});
    const Vector2 start = agent->get_position();
    env->frames(30);  // the finger rests: the direction holds
    EXPECT_LT(agent->get_position().y, start.y - 20.0f);
    EXPECT_NEAR(agent->get_position().x, start.x, 0.5f);
}

TEST_F(JoystickTest, WhileDisabledDragsGiveNothingAndTheJoystickStaysHidden) {
    joystick->is_disabled = true;
    const Vector2 home = joystick->get_global_position();
    env->drag(home + Vector2(20, 0), {20, 0});
    EXPECT_EQ(agent->input, Vector2());
    EXPECT_FALSE(joystick->is_visible());
    EXPECT_EQ(joystick->get_global_position(), home);
}

// The overlap rule, driven by a finger (or the mouse) that starts on the backpack.
struct OverlapStep {
    const char* what;
    Vector2 velocity;  // drag velocity; zero for the touch press
    bool joystick_disabled;
    eg::MouseFilter backpack;
};

TEST_F(JoystickTest, ATouchOnTheBackpackHoldsTheJoystickUntilTheFingerDragsRight) {
    for (bool mouse : {false, true}) {
        SCOPED_TRACE(mouse ? "mouse" : "touch");
        const Vector2 at = backpack_button_centre();
        if (mouse) env->send(eg::InputEventMouseButton::make(eg::MouseButton::Left, true, at));
        else env->touch(at, true);
        EXPECT_TRUE(agent->is_touching);
        EXPECT_TRUE(joystick->is_disabled);
        EXPECT_EQ(backpack->get_mouse_filter(), eg::MouseFilter::Pass);

        const OverlapStep steps[] = {
            {"drag left", {-80, 0}, true, eg::MouseFilter::Pass},
            {"drag left and down", {-80, 40}, true, eg::MouseFilter::Pass},
            {"drag straight down", {0, 40}, false, eg::MouseFilter::Ignore},
            {"drag right", {80, 0}, false, eg::MouseFilter::Ignore},
            {"drag left again", {-80, 0}, true, eg::MouseFilter::Pass},
        };
        Vector2 p = at;
        for (const OverlapStep& s : steps) {
            SCOPED_TRACE(s.what);
            p = p + s.velocity / 60.0f;
            if (mouse) {
                auto m = std::make_shared<eg::InputEventMouseMotion>();
                m->position = m->global_position = p;
                m->relative = s.velocity / 60.0f;
                m->velocity = s.velocity;
                m->button_mask = eg::mouse_button_mask(eg::MouseButton::Left);
                env->send(m);
            } else {
                env->drag(p, s.velocity / 60.0f, s.velocity);
            }
            EXPECT_EQ(joystick->is_disabled, s.joystick_disabled);
            EXPECT_EQ(backpack->get_mouse_filter(), s.backpack);
        }
        // The next touch event without the button held gives both back.
        if (mouse) env->send(eg::InputEventMouseButton::make(eg::MouseButton::Left, false, p));
        else env->touch(p, false);
        EXPECT_FALSE(backpack->is_button_held());
        EXPECT_FALSE(joystick->is_disabled);
        EXPECT_EQ(backpack->get_mouse_filter(), eg::MouseFilter::Pass);
        env->frame();
    }
}

// The finger comes down on the backpack, walks off to the right and is lifted there without
// dragging back: the release still ends the button's press, which gives both back.
TEST_F(JoystickTest, ADragFromTheBackpackLiftedWhileMovingRightJamsNothing) {
    const eg::Rect2 button = backpack->get_button()->get_global_rect();
    Vector2 p = backpack_button_centre();
    env->touch(p, true);
    ASSERT_TRUE(joystick->is_disabled);
    // Up and to the right (a rightward drag) until well off the button.
    const Vector2 step(6, -6);
    while (button.has_point(p)) {
        p = p + step;
        env->drag(p, step, step * 60.0f);
    }
    p = p + step;
    env->drag(p, step, step * 60.0f);
    EXPECT_EQ(backpack->get_mouse_filter(), eg::MouseFilter::Ignore);
    EXPECT_FALSE(joystick->is_disabled);
    env->touch(p, false);
    EXPECT_FALSE(backpack->is_button_held());
    EXPECT_FALSE(joystick->is_disabled);
    EXPECT_EQ(backpack->get_mouse_filter(), eg::MouseFilter::Pass);
    EXPECT_EQ(backpack->get_button()->get_mouse_filter(), eg::MouseFilter::Pass);
    EXPECT_EQ(backpack->get_sprite()->get_animation(), "close");  // lifted off it: no press
    env->frame();

    // A tap on the backpack opens it at once.
    env->tap(backpack_button_centre());
    env->frame();
    EXPECT_EQ(backpack->get_sprite()->get_animation(), "open");
    EXPECT_FALSE(backpack->is_button_held());
    // And a drag elsewhere walks the agent.
    const Vector2 start = agent->get_position();
    const Vector2 at(100, 300);
    env->touch(at, true);
    env->drag(at + Vector2(-20, 0), {-20, 0});
    EXPECT_EQ(agent->input, Vector2(-1, 0));
    env->frames(20);
    EXPECT_LT(agent->get_position().x, start.x - 5.0f);
}

TEST_F(JoystickTest, ATapOnTheBackpackOpensItWithoutSteering) {
    const Vector2 at = backpack_button_centre();
    env->tap(at);
    env->frame();
    EXPECT_EQ(backpack->get_sprite()->get_animation(), "open");
    EXPECT_EQ(agent->input, Vector2());
    EXPECT_FALSE(joystick->is_visible());
}

TEST(JoystickSize, TheStickItsReachAndItsKnobsTravelScaleWithTheShorterSide) {
    struct Case {
        eg::Vector2i view;
        float size;  // against its drawing on a 375 px wide phone
    };
    for (const Case& c : {Case{{240, 320}, 44.0f / 56.0f}, Case{{375, 812}, 1.0f}, Case{{810, 1080}, 810.0f / 375.0f},
                          Case{{1080, 1920}, 1080.0f / 375.0f}, Case{{1920, 1080}, 1080.0f / 375.0f}}) {
        SCOPED_TRACE(std::to_string(c.view.x) + "x" + std::to_string(c.view.y));
        struct World : WorldTest {
            void TestBody() override {}
            using WorldTest::enter;
            using WorldTest::env;
            using WorldTest::joystick;
            using WorldTest::agent;
        } w;
        w.enter("fire_button", c.view);
        Joystick* stick = w.joystick;
        const float ring = stick->get_outer()->get_texture()->get_size().x * stick->get_outer()->get_global_transform().get_scale().x;
        const float knob = stick->get_inner()->get_texture()->get_size().x * stick->get_inner()->get_global_transform().get_scale().x;
        EXPECT_NEAR(ring, 128.0f * c.size, 0.5f);
        EXPECT_NEAR(knob, 56.0f * c.size, 0.5f);
        EXPECT_GE(knob, 44.0f - 0.01f);
        const double r = 50.0 * c.size;
        EXPECT_NEAR(stick->joystick_collision_radius, r, 1e-3);
        // The worked examples at this size: a short drag steers with the knob r / 5 off the
        // centre on the screen; a jump of just under 7 r steers, one of 7 r does not.
        const Vector2 home = stick->get_global_position();
        w.env->touch(home, true);
        w.env->drag(home + Vector2(static_cast<float>(r * 0.4), 0), {1, 0});
        EXPECT_EQ(w.agent->input, Vector2(1, 0));
        const Vector2 knob_on_screen = stick->get_inner()->get_global_transform().origin - stick->get_outer()->get_global_transform().origin;
        EXPECT_NEAR(knob_on_screen.x, r / 5.0 * stick->get_outer()->get_global_transform().get_scale().x / c.size, 0.05);
        Vector2 at = stick->get_global_position();
        w.env->drag(at + Vector2(0, static_cast<float>(r * 6.9)), {0, 1});
        EXPECT_EQ(w.agent->input, Vector2(0, 1));
        at = stick->get_global_position();
        w.env->drag(at + Vector2(0, static_cast<float>(r * 7.0) + 0.5f), {0, 1});
        EXPECT_EQ(w.agent->input, Vector2());
    }
}

TEST(JoystickBadScene, AShapeThatIsNotACircleLeavesTheJoystickDead) {
    GameTestEnv env;
    LogLines log;
    auto scene = env.scene("Scenes/App/Components/Composable_Scenes/UI/Player_Interfaces/Joystick/Joystick")->instantiate();
    auto* stick = dynamic_cast<Joystick*>(scene.get());
    ASSERT_NE(stick, nullptr);
    auto square = std::make_shared<eg::RectangleShape2D>();
    stick->get_node_as<eg::CollisionShape2D>("joystick_collision_shape")->set_shape(square);
    env.tree().set_current_scene(std::move(scene));
    EXPECT_TRUE(log.contains("circle shape type was not recognised"));
    EXPECT_DOUBLE_EQ(stick->joystick_collision_radius, 0.0);
    const Vector2 home = stick->get_global_position();
    auto drag = std::make_shared<eg::InputEventScreenDrag>();
    drag->position = home;
    stick->handle_input_event(drag);
    EXPECT_EQ(stick->player_to_joystick_controls(drag), Vector2());
    drag->position = home + Vector2(20, 0);
    stick->handle_input_event(drag);
    EXPECT_EQ(stick->player_to_joystick_controls(drag), Vector2());
}

}  // namespace
}  // namespace game
