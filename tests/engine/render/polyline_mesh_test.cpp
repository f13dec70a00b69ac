/*
 * Checks polyline meshes by total triangle area and by extent rather than by exact vertices, so
 * the triangles may be cut differently as long as both measures hold. The expected numbers come
 * from plain geometry on short lines.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/render/polyline_mesh.hpp"

namespace eg {
namespace {

// Sums half the absolute cross product of each index triple, so winding does not matter and
// overlapping triangles count twice.
float mesh_area(const PolylineMesh& m) {
    float area = 0;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const Vector2 a = m.vertices[m.indices[i]], b = m.vertices[m.indices[i + 1]], c = m.vertices[m.indices[i + 2]];
        area += std::fabs((b - a).cross(c - a)) * 0.5f;
    }
    return area;
}

struct Bounds {
    // Starts inside out so the first vertex replaces both corners; a mesh without vertices keeps
    // these values.
    Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
};
Bounds bounds(const PolylineMesh& m) {
    Bounds b;
    for (Vector2 v : m.vertices) {
        b.lo = Vector2(std::min(b.lo.x, v.x), std::min(b.lo.y, v.y));
        b.hi = Vector2(std::max(b.hi.x, v.x), std::max(b.hi.y, v.y));
    }
    return b;
}

// The line is 10 long and 4 wide, so 40. Box caps add 2 x 4 at both ends, giving 56; round caps
// add two half circles of radius 2, together 4 pi.
TEST(PolylineMesh, StraightLineCoversWidthTimesLengthWithCapsAdding) {
    const std::vector<Vector2> pts{{0, 0}, {10, 0}};
    const float pi = std::numbers::pi_v<float>;
    const struct {
        LineCapMode cap;
        float area;
        float left;
    } cases[] = {
        {LineCapMode::None, 40.0f, 0.0f},
        {LineCapMode::Box, 56.0f, -2.0f},
        {LineCapMode::Round, 40.0f + pi * 4.0f, -2.0f},
    };
    for (const auto& c : cases) {
        PolylineStyle style;
        style.width = 4;
        style.begin_cap = style.end_cap = c.cap;
        // Straight segments fall slightly short of a true circle; this many keep the loss within
        // the 0.05 tolerance.
        style.round_precision = 64;
        PolylineMesh m = build_polyline_mesh(pts, style);
        EXPECT_NEAR(mesh_area(m), c.area, 0.05f) << static_cast<int>(c.cap);
        Bounds b = bounds(m);
        EXPECT_NEAR(b.lo.x, c.left, 1e-4f);
        EXPECT_NEAR(b.lo.y, -2.0f, 1e-4f);
        EXPECT_NEAR(b.hi.y, 2.0f, 1e-4f);
    }
}

// The quads overlap by a 1 x 1 square inside the bend, and mesh_area counts it twice, hence the
// full 40. Outside, a sharp joint fills a 1 x 1 square and a bevel half of it.
TEST(PolylineMesh, RightAngleJointsFillTheOuterCorner) {
    const std::vector<Vector2> pts{{0, 0}, {10, 0}, {10, 10}};
    const struct {
        LineJointMode joint;
        float corner_x;  // how far the outer corner reaches
        float area;      // two 10x2 quads plus the corner's fill
    } cases[] = {
        {LineJointMode::Sharp, 11.0f, 40.0f + 1.0f},
        {LineJointMode::Bevel, 11.0f, 40.0f + 0.5f},
    };
    for (const auto& c : cases) {
        PolylineStyle style;
        style.width = 2;
        style.joint = c.joint;
        PolylineMesh m = build_polyline_mesh(pts, style);
        Bounds b = bounds(m);
        EXPECT_NEAR(b.hi.x, c.corner_x, 1e-4f);
        EXPECT_NEAR(b.lo.y, -1.0f, 1e-4f);
        EXPECT_NEAR(mesh_area(m), c.area, 1e-3f);
    }
}

TEST(PolylineMesh, WidthCurveNarrowsTheLineAlongItsLength) {
    WidthCurve curve;
    curve.points = {{0, 1}, {1, 0}};
    EXPECT_FLOAT_EQ(curve.sample(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(curve.sample(-1), 1.0f);
    PolylineStyle style;
    style.width = 4;
    // The style keeps only a pointer, so `curve` must outlive the build call.
    style.width_curve = &curve;
    PolylineMesh m = build_polyline_mesh({{0, 0}, {10, 0}}, style);
    EXPECT_NEAR(mesh_area(m), 20.0f, 1e-3f);  // a triangle 4 high at the start, 0 at the end
}

// No points, one point repeated and a zero width each leave nothing to fill.
TEST(PolylineMesh, DegenerateInputGivesNoTriangles) {
    PolylineStyle style;
    EXPECT_TRUE(build_polyline_mesh({}, style).indices.empty());
    EXPECT_TRUE(build_polyline_mesh({{1, 1}, {1, 1}, {1, 1}}, style).indices.empty());
    style.width = 0;
    EXPECT_TRUE(build_polyline_mesh({{0, 0}, {5, 0}}, style).indices.empty());
}

}  // namespace
}  // namespace eg
