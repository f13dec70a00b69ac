// Ear-clipping triangulation of a simple polygon, for filled polygons of any shape.
#pragma once

#include <vector>

#include "engine/core/math.hpp"

namespace eg {

// Indices into `points`, three per triangle; empty for fewer than 3 points or a degenerate
// polygon. Either winding is accepted.
std::vector<int> triangulate_polygon(const std::vector<Vector2>& points);

}  // namespace eg
