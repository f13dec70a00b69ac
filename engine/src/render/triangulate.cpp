/*
 * Cuts convex corners holding no other point off a polygon one at a time, tracking the remaining
 * corners as a list of indices, until three are left for the last triangle.
 */
#include "render/triangulate.hpp"

#include <cmath>

namespace eg {

namespace {
// The signs agree when p lies on the same side of all three edges, in either winding; a point on
// an edge counts as inside.
bool inside_triangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    const float d1 = (b - a).cross(p - a), d2 = (c - b).cross(p - b), d3 = (a - c).cross(p - c);
    const bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
}
}  // namespace

std::vector<int> triangulate_polygon(const std::vector<Vector2>& points) {
    std::vector<int> out;
    const int n = static_cast<int>(points.size());
    if (n < 3) return out;
    float area = 0.0f;
    // Sums twice the signed area; its sign gives the winding, which orient cancels in the
    // convexity test.
    for (int i = 0; i < n; ++i) area += points[i].cross(points[(i + 1) % n]);
    if (std::fabs(area) < 1e-9f) return out;
    const float orient = area > 0 ? 1.0f : -1.0f;

    std::vector<int> v(n);
    for (int i = 0; i < n; ++i) v[i] = i;
    int guard = 2 * n * n + 16;
    while (v.size() > 3 && guard-- > 0) {
        bool clipped = false;
        const int m = static_cast<int>(v.size());
        for (int i = 0; i < m; ++i) {
            const int ia = v[(i + m - 1) % m], ib = v[i], ic = v[(i + 1) % m];
            const Vector2 a = points[ia], b = points[ib], c = points[ic];
            if ((b - a).cross(c - b) * orient <= 0) continue;  // reflex or flat
            bool empty = true;
            for (int j = 0; j < m && empty; ++j) {
                const int k = v[j];
                if (k == ia || k == ib || k == ic) continue;
                if (inside_triangle(points[k], a, b, c)) empty = false;
            }
            if (!empty) continue;
            out.insert(out.end(), {ia, ib, ic});
            v.erase(v.begin() + i);
            clipped = true;
            // The scan starts again because m and i no longer fit the shortened list. A unit
            // square gives 3, 0, 1 and then 1, 2, 3.
            break;
        }
        if (!clipped) break;  // self-intersecting: draw what was found
    }
    if (v.size() == 3) out.insert(out.end(), {v[0], v[1], v[2]});
    return out;
}

}  // namespace eg
