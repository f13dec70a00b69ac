// Turns a polyline into triangles: width (with a curve along the line), joints and caps.
// Used by Line2D and CanvasDrawer::draw_polyline; the result goes to SDL_RenderGeometry.
#pragma once

#include <vector>

#include "engine/core/math.hpp"

namespace eg {

enum class LineJointMode { Sharp = 0, Bevel = 1, Round = 2 };
enum class LineCapMode { None = 0, Box = 1, Round = 2 };

// A piecewise-linear curve over 0..1 (the offset along the line) giving a width factor.
struct WidthCurve {
    std::vector<Vector2> points;  // (offset, value), sorted by offset
    // The value at `offset` (clamped to the ends); 1 when the curve is empty.
    float sample(float offset) const;
};

struct PolylineStyle {
    float width = 10.0f;
    const WidthCurve* width_curve = nullptr;  // null: constant width
    LineJointMode joint = LineJointMode::Sharp;
    LineCapMode begin_cap = LineCapMode::None;
    LineCapMode end_cap = LineCapMode::None;
    int round_precision = 8;  // segments per half turn of a round joint or cap
    float sharp_limit = 2.0f;  // a sharp joint longer than this many half-widths is bevelled
    bool closed = false;
};

// Triangles of one colour, indices three per triangle.
struct PolylineMesh {
    std::vector<Vector2> vertices;
    std::vector<int> indices;
};

// Builds the triangles of `points` drawn with `style`. Repeated points are skipped; fewer than
// two distinct points give an empty mesh.
PolylineMesh build_polyline_mesh(const std::vector<Vector2>& points, const PolylineStyle& style);

}  // namespace eg
