#include "engine/physics/collision_geometry.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace eg {
namespace {

ShapePrimitive circle(float x, float y, float r) { return ShapePrimitive::circle({x, y}, r); }
ShapePrimitive box(float x, float y, float hx, float hy) { return ShapePrimitive::box({x, y}, {hx, hy}); }

struct OverlapCase {
    const char* name;
    ShapePrimitive a;
    ShapePrimitive b;
    bool overlap;
};

TEST(CollisionGeometry, OverlapTableCountsInteriorsOnly) {
    const OverlapCase cases[] = {
        {"circles apart", circle(0, 0, 5), circle(11, 0, 5), false},
        {"circles touching", circle(0, 0, 5), circle(10, 0, 5), false},
        {"circles overlapping", circle(0, 0, 5), circle(9.9f, 0, 5), true},
        {"boxes touching edge", box(0, 0, 5, 5), box(10, 0, 5, 5), false},
        {"boxes overlapping", box(0, 0, 5, 5), box(9, 3, 5, 5), true},
        {"circle near box corner, outside", circle(8, 8, 4), box(0, 0, 5, 5), false},  // 4.24 > 4
        {"circle on box corner, inside", circle(7, 7, 3), box(0, 0, 5, 5), true},      // 2.83 < 3
        {"circle touching box face", circle(8, 0, 3), box(0, 0, 5, 5), false},
        {"circle inside box", circle(1, 1, 1), box(0, 0, 5, 5), true},
        {"concentric circles", circle(3, 3, 1), circle(3, 3, 1), true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(primitives_overlap(c.a, c.b), c.overlap) << c.name;
        EXPECT_EQ(primitives_overlap(c.b, c.a), c.overlap) << c.name << " (swapped)";
    }
}

TEST(CollisionGeometry, PointInsideShapesExcludesTheOutline) {
    EXPECT_TRUE(primitive_has_point(circle(10, 10, 5), {12, 13}));
    EXPECT_FALSE(primitive_has_point(circle(10, 10, 5), {15, 10}));
    EXPECT_TRUE(primitive_has_point(box(0, 0, 4, 2), {-3.9f, 1.9f}));
    EXPECT_FALSE(primitive_has_point(box(0, 0, 4, 2), {0, 2.5f}));
}

TEST(CollisionGeometry, PenetrationPushesOutAlongTheShallowestAxis) {
    auto p = primitive_penetration(box(0, 9, 5, 5), box(0, 0, 5, 5));
    ASSERT_TRUE(p);
    EXPECT_FLOAT_EQ(p->normal.y, 1.0f);
    EXPECT_FLOAT_EQ(p->depth, 1.0f);

    auto c = primitive_penetration(circle(-7, 0, 3), box(0, 0, 5, 5));
    ASSERT_TRUE(c);
    EXPECT_FLOAT_EQ(c->normal.x, -1.0f);
    EXPECT_FLOAT_EQ(c->depth, 1.0f);

    EXPECT_FALSE(primitive_penetration(circle(0, 20, 3), box(0, 0, 5, 5)));
}

TEST(CollisionGeometry, PenetrationOfConcentricShapesIsFinite) {
    auto p = primitive_penetration(circle(0, 0, 2), circle(0, 0, 2));
    ASSERT_TRUE(p);
    EXPECT_TRUE(std::isfinite(p->normal.x) && std::isfinite(p->normal.y));
    EXPECT_NEAR(p->normal.length(), 1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(p->depth, 4.0f);
}

TEST(CollisionGeometry, SweepFindsTheFirstContactAndItsNormal) {
    // Circle of radius 2 moving right by 20 toward a box whose left face is at x = 10.
    auto hit = sweep_primitive(circle(0, 0, 2), {20, 0}, box(15, 0, 5, 5));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->time, 8.0f / 20.0f, 1e-5f);
    EXPECT_FLOAT_EQ(hit->normal.x, -1.0f);
    EXPECT_FLOAT_EQ(hit->normal.y, 0.0f);

    // Box against box from above.
    auto down = sweep_primitive(box(0, -20, 2, 2), {0, 40}, box(0, 0, 10, 5));
    ASSERT_TRUE(down);
    EXPECT_NEAR(down->time, 13.0f / 40.0f, 1e-5f);
    EXPECT_FLOAT_EQ(down->normal.y, -1.0f);

    // Circle against circle, head on.
    auto cc = sweep_primitive(circle(0, 0, 1), {10, 0}, circle(8, 0, 2));
    ASSERT_TRUE(cc);
    EXPECT_NEAR(cc->time, 0.5f, 1e-5f);
}

TEST(CollisionGeometry, SweepIntoARoundedCornerGivesADiagonalNormal) {
    // A circle heading diagonally at the top-left corner of a box meets the corner point.
    auto hit = sweep_primitive(circle(-10, -10, 2), {10, 10}, box(0, 0, 5, 5));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->normal.x, -std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(hit->normal.y, -std::sqrt(0.5f), 1e-4f);
    const float expected = (5.0f * std::sqrt(2.0f) - 2.0f) / (10.0f * std::sqrt(2.0f));
    EXPECT_NEAR(hit->time, expected, 1e-4f);
}

TEST(CollisionGeometry, SweepNearARoundedCornerHitsOnlyTheRoundedPart) {
    // Ends inside the box grown by the radius, but short of the rounded corner.
    EXPECT_FALSE(sweep_primitive(circle(-10, -6.8f, 2.2f), {3.5f, 0}, box(0, 0, 5, 5)));
    // Going on a little further meets the corner (at x = -5 - sqrt(2.2^2 - 1.8^2)).
    auto hit = sweep_primitive(circle(-10, -6.8f, 2.2f), {4.5f, 0}, box(0, 0, 5, 5));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(-10.0f + 4.5f * hit->time, -5.0f - std::sqrt(2.2f * 2.2f - 1.8f * 1.8f), 1e-4f);
    EXPECT_LT(hit->normal.x, 0.0f);
    EXPECT_LT(hit->normal.y, 0.0f);
}

TEST(CollisionGeometry, SweepAlongATouchingFaceIsNoContact) {
    // Resting exactly on top of a box and moving along it, or away from it.
    EXPECT_FALSE(sweep_primitive(box(0, -7, 2, 2), {30, 0}, box(0, 0, 10, 5)));
    EXPECT_FALSE(sweep_primitive(box(0, -7, 2, 2), {0, -5}, box(0, 0, 10, 5)));
    EXPECT_FALSE(sweep_primitive(circle(0, -7, 2), {30, 0}, box(0, 0, 10, 5)));
    // The same box moving on top of the next box of a row is no contact either.
    EXPECT_FALSE(sweep_primitive(box(-12, -7, 2, 2), {30, 0}, box(0, 0, 10, 5)));
    // Pressing into the face stops at once.
    auto in = sweep_primitive(box(0, -7, 2, 2), {3, 4}, box(0, 0, 10, 5));
    ASSERT_TRUE(in);
    EXPECT_FLOAT_EQ(in->time, 0.0f);
    EXPECT_FLOAT_EQ(in->normal.y, -1.0f);
}

TEST(CollisionGeometry, SweepStartingInsideOnlyStopsMotionFurtherIn) {
    auto deeper = sweep_primitive(circle(0, -4, 2), {0, 3}, box(0, 0, 10, 5));
    ASSERT_TRUE(deeper);
    EXPECT_FLOAT_EQ(deeper->time, 0.0f);
    EXPECT_FALSE(sweep_primitive(circle(0, -4, 2), {0, -3}, box(0, 0, 10, 5)));
}

TEST(CollisionGeometry, SweepMissesWhenTheMotionEndsShort) {
    EXPECT_FALSE(sweep_primitive(circle(0, 0, 2), {7.9f, 0}, box(15, 0, 5, 5)));
    EXPECT_FALSE(sweep_primitive(circle(0, 0, 2), {-20, 0}, box(15, 0, 5, 5)));
    EXPECT_FALSE(sweep_primitive(circle(0, 0, 2), {0, 0}, box(15, 0, 5, 5)));
}

}  // namespace
}  // namespace eg
