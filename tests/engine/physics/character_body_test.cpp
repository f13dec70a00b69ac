/*
 * Drives CharacterBody2D against walls and other bodies and checks where it stops, which contact
 * it reports and what velocity remains. The tests call move_and_slide directly or through slide(),
 * which sets the velocity anew before each move because a contact removes part of it. With the
 * usual step of 1/60 s, a velocity of 600 means 10 px per move. A blocked body rests its safe
 * margin short of the surface, so expected positions subtract that margin. Shape changes are
 * followed by a step, and freed nodes by a flush, before the next move relies on them.
 */
#include <cmath>

#include "engine/core/log.hpp"

#include "physics_fixture.hpp"

namespace eg::test {
namespace {

// False if either component is NaN or infinite.
bool finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

using CharacterBodyTest = PhysicsTest;

// One move covers 60 / 60 = 1 px right and 120 / 60 = 2 px up. No step has run yet, so this also
// pins the step time a body starts with.
TEST_F(CharacterBodyTest, MovesByVelocityOverTheStepWhenFree) {
    CharacterBody2D& b = body({100, 100}, circle(8));
    b.set_velocity({60, -120});
    EXPECT_FALSE(b.move_and_slide());
    EXPECT_NEAR(b.get_position().x, 101.0f, 1e-4f);
    EXPECT_NEAR(b.get_position().y, 98.0f, 1e-4f);
    EXPECT_EQ(b.get_slide_collision_count(), 0);
    EXPECT_FALSE(b.get_last_slide_collision());
}

TEST_F(CharacterBodyTest, DiagonalIntoAWallKeepsTheParallelPart) {
    // Wall face at x = 200; the circle's edge starts 10 px from it.
    StaticBody2D& w = wall({210, 0}, {20, 1000});
    // Both shapes reach 10 px from their centre, so the same numbers hold: the centre stops at 200
    // - 10 = 190 less the margin, while ten moves of 5 px give y = 50.
    for (auto shape : {circle(10), rect({20, 20})}) {
        CharacterBody2D& b = body({180, 0}, shape);
        slide(b, {600, 300}, 10);  // 10 px right and 5 px down per step
        EXPECT_NEAR(b.get_position().x, 190.0f - b.get_safe_margin(), 0.01f);
        EXPECT_NEAR(b.get_position().y, 50.0f, 0.01f) << "the motion along the wall is kept whole";
        EXPECT_TRUE(b.is_on_wall());
        EXPECT_FALSE(b.is_on_floor());
        EXPECT_NEAR(b.get_velocity().x, 0.0f, 1e-4f);
        EXPECT_NEAR(b.get_velocity().y, 300.0f, 1e-3f);
        auto c = b.get_last_slide_collision();
        ASSERT_TRUE(c);
        EXPECT_EQ(c->get_collider(), &w);
        EXPECT_NEAR(c->get_normal().x, -1.0f, 1e-5f);
        b.queue_free();
        // The flush removes the body at once, so the second shape starts with only the wall around
        // it.
        tree->flush_end_of_frame();
    }
}

TEST_F(CharacterBodyTest, GroundedModeNamesFloorWallAndCeiling) {
    wall({0, 50}, {400, 20});    // floor, top face at y = 40
    wall({0, -50}, {400, 20});   // ceiling, bottom face at y = -40
    CharacterBody2D& b = body({0, 0}, rect({20, 20}));
    b.set_motion_mode(CharacterBody2D::MotionMode::Grounded);
    // The bottom edge starts 30 px above the floor and falls 20 px per move, so contact comes in
    // the second move and the third presses on.
    slide(b, {0, 1200}, 3);
    EXPECT_TRUE(b.is_on_floor());
    EXPECT_FALSE(b.is_on_wall());
    EXPECT_NEAR(b.get_floor_normal().y, -1.0f, 1e-5f);
    // At 30 px per move the body crosses the 60 px between floor and ceiling. The flags describe
    // the latest move only, so the floor flag must be cleared again.
    slide(b, {0, -1800}, 3);
    EXPECT_TRUE(b.is_on_ceiling());
    EXPECT_FALSE(b.is_on_floor());
}

TEST_F(CharacterBodyTest, ExactlyTouchingAWallSlidesFreelyAlongIt) {
    wall({0, 20}, {1000, 20});  // top face at y = 10
    CharacterBody2D& b = body({0, 0}, rect({20, 20}));  // bottom edge exactly on it
    slide(b, {600, 0}, 1);
    EXPECT_NEAR(b.get_position().x, 10.0f, 1e-4f);
    EXPECT_EQ(b.get_slide_collision_count(), 0);
    // Pressing into it moves nothing down and reports the contact.
    slide(b, {0, 600}, 1);
    // Only an upper bound, since the body may be lifted slightly to restore its margin.
    EXPECT_LE(b.get_position().y, 0.0f + 1e-4f);
    // The motion mode is left at its default here, where even a surface below the body counts as a
    // wall.
    EXPECT_TRUE(b.is_on_wall());
}

TEST_F(CharacterBodyTest, StartingInsideAWallIsPushedOut) {
    wall({0, 0}, {100, 100});
    CharacterBody2D& b = body({45, 10}, circle(10));  // 15 px deep past the right face
    // Zero velocity, so any movement comes from resolving the overlap. The right face at x = 50 is
    // the nearest way out, and a radius of 10 puts the centre at 60 or beyond.
    slide(b, {0, 0}, 1);
    EXPECT_GE(b.get_position().x, 60.0f);
    EXPECT_NEAR(b.get_position().y, 10.0f, 1e-4f);
    EXPECT_TRUE(finite(b.get_position()));
}

// With equal centres there is no direction between them, and normalizing a zero vector would
// divide zero by zero. Only finite results are demanded, not a particular way out.
TEST_F(CharacterBodyTest, ConcentricStartNeverProducesNaN) {
    wall({0, 0}, {10, 10});
    CharacterBody2D& b = body({0, 0}, circle(5));
    slide(b, {100, 100}, 5);
    EXPECT_TRUE(finite(b.get_position()));
    EXPECT_TRUE(finite(b.get_velocity()));
}

TEST_F(CharacterBodyTest, FastBodyDoesNotTunnelThroughAThinWall) {
    wall({100, 0}, {2, 200});  // 2 px thick at x = 99..101
    CharacterBody2D& b = body({0, 0}, circle(4));
    // Checking only the end point of a 500 px move would miss a 2 px wall, so the path itself must
    // be tested. The centre stops at 99 - 4 = 95 less the margin.
    slide(b, {30000, 0}, 3);  // 500 px per step
    EXPECT_LT(b.get_position().x, 95.0f);
    EXPECT_NEAR(b.get_position().x, 95.0f - b.get_safe_margin(), 0.01f);
}

TEST_F(CharacterBodyTest, NonFiniteVelocityIsRefused) {
    CharacterBody2D& b = body({5, 5}, circle(4));
    b.set_velocity({std::nanf(""), 1.0f});
    int errors = 0;
    {
        // Counts error messages only. The block confines the sink to this one call.
        ScopedLogSink sink([&](LogLevel level, std::string_view) { errors += level == LogLevel::Error; });
        b.move_and_slide();
    }
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(b.get_position(), Vector2(5, 5));
    // The bad velocity is reset to zero as well, so it cannot carry over into the next move.
    EXPECT_EQ(b.get_velocity(), Vector2());
}

TEST_F(CharacterBodyTest, WedgedInACornerStopsWithoutJitter) {
    wall({60, 0}, {20, 200});   // right wall, face at x = 50
    wall({0, 60}, {200, 20});   // floor, face at y = 50
    CharacterBody2D& b = body({30, 30}, circle(10));
    slide(b, {600, 600}, 20);
    const Vector2 rest = b.get_position();
    EXPECT_NEAR(rest.x, 40.0f - b.get_safe_margin(), 0.01f);
    EXPECT_NEAR(rest.y, 40.0f - b.get_safe_margin(), 0.01f);
    // Five more moves into the corner must leave the body where it was, to a tighter tolerance
    // than the one used for the resting place itself.
    slide(b, {600, 600}, 5);
    EXPECT_NEAR(b.get_position().x, rest.x, 1e-4f);
    EXPECT_NEAR(b.get_position().y, rest.y, 1e-4f);
}

TEST_F(CharacterBodyTest, OtherCharacterBodiesBlockToo) {
    CharacterBody2D& still = body({50, 0}, circle(10), "still");
    CharacterBody2D& mover = body({0, 0}, circle(10), "mover");
    // Asks for 100 px in total, but the centres can come no closer than 10 + 10 px, so the mover
    // stops at 50 - 20 = 30 less the margin. The other body is not pushed.
    slide(mover, {1200, 0}, 5);
    EXPECT_NEAR(mover.get_position().x, 30.0f - mover.get_safe_margin(), 0.01f);
    EXPECT_EQ(still.get_position(), Vector2(50, 0));
}

TEST_F(CharacterBodyTest, MaskDecidesWhatStopsTheBody) {
    StaticBody2D& w = wall({50, 0}, {10, 100});
    // Clears the default layer first; otherwise the wall would be on two layers and still stop the
    // body.
    w.set_collision_layer(0);
    w.set_collision_layer_value(3, true);
    CharacterBody2D& b = body({0, 0}, circle(5));
    slide(b, {1200, 0}, 4);  // 80 px: through the wall on layer 3
    EXPECT_NEAR(b.get_position().x, 80.0f, 1e-3f);

    b.set_position({0, 0});
    b.set_collision_mask_value(3, true);
    slide(b, {1200, 0}, 4);
    // The wall's near face is at x = 45 and the radius is 5, so a stopped body stays below 40.
    EXPECT_LT(b.get_position().x, 40.0f);
}

TEST_F(CharacterBodyTest, DisabledShapesAndFreedWallsAreIgnored) {
    StaticBody2D& w = wall({50, 0}, {10, 100});
    w.get_shape_nodes().front()->set_disabled(true);
    step();  // the next step sees the change
    CharacterBody2D& b = body({0, 0}, circle(5));
    slide(b, {1200, 0}, 4);
    EXPECT_NEAR(b.get_position().x, 80.0f, 1e-3f);

    b.set_position({0, 0});
    w.get_shape_nodes().front()->set_disabled(false);
    step();
    slide(b, {1200, 0}, 4);
    EXPECT_LT(b.get_position().x, 40.0f);

    w.queue_free();
    tree->flush_end_of_frame();
    slide(b, {1200, 0}, 4);
    // The body was not put back to the origin. It starts just short of 40 and travels 80 px,
    // ending near 120.
    EXPECT_GT(b.get_position().x, 80.0f);
}

TEST_F(CharacterBodyTest, StepTimeFollowsThePhysicsStep) {
    CharacterBody2D& b = body({0, 0}, circle(5));
    // The body takes its step time from this step: 30 / 30 = 1 px, where 1/60 s would give only
    // half a pixel.
    tree->physics_step(1.0 / 30.0);
    slide(b, {30, 0}, 1);
    EXPECT_NEAR(b.get_position().x, 1.0f, 1e-5f);
}

TEST_F(CharacterBodyTest, MoveAndCollideStopsAtTheFirstContact) {
    wall({50, 0}, {10, 100});
    CharacterBody2D& b = body({0, 0}, circle(5));
    // The argument is a displacement in pixels, not a velocity, so no step time enters.
    auto c = b.move_and_collide({100, 30});
    ASSERT_TRUE(c);
    EXPECT_NEAR(b.get_position().x, 40.0f - b.get_safe_margin() / 1.0f, 0.02f);
    // There is no sliding, so travel and remainder lie on one line and their lengths add up to the
    // requested motion.
    EXPECT_NEAR(c->get_remainder().length() + c->get_travel().length(), Vector2(100, 30).length(), 1e-3f);
    // Moving away from the wall reports nothing, although the body starts right beside it.
    EXPECT_FALSE(b.move_and_collide({-10, 0}));
}

// Without a tree there is nothing to collide with, and the move still uses 1/60 s: 60 / 60 = 1 px.
TEST_F(CharacterBodyTest, BodyOutsideATreeMovesFreely) {
    CharacterBody2D loose;
    loose.set_velocity({60, 0});
    EXPECT_FALSE(loose.move_and_slide());
    EXPECT_NEAR(loose.get_position().x, 1.0f, 1e-5f);
}

}  // namespace
}  // namespace eg::test
