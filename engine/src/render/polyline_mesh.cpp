/*
 * Turns a list of points and a style into the triangles of a thick line. build_polyline_mesh()
 * drops repeated points, works out a half width per point, lays one quad per segment, fills the
 * outer wedge at the turns, and finishes with two caps or, for a closed line, a joint at the first
 * point. The pieces share no vertices, so each can be added without regard to the others.
 */
#include "engine/render/polyline_mesh.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eg {

// Linear between neighbours and flat beyond the ends; the points must be sorted by x. With (0, 1)
// and (0.5, 0.2), offset 0.25 is halfway and gives 0.6.
float WidthCurve::sample(float offset) const {
    if (points.empty()) return 1.0f;
    if (offset <= points.front().x) return points.front().y;
    if (offset >= points.back().x) return points.back().y;
    for (size_t i = 1; i < points.size(); ++i) {
        const Vector2 a = points[i - 1], b = points[i];
        if (offset <= b.x) {
            const float span = b.x - a.x;
            // Two points at almost the same x make a step; the test avoids dividing by a span of
            // zero.
            return span <= 1e-6f ? b.y : a.y + (b.y - a.y) * ((offset - a.x) / span);
        }
    }
    return points.back().y;
}

namespace {

class MeshBuilder {
public:
    explicit MeshBuilder(PolylineMesh& mesh) : m_(mesh) {}
    int add(Vector2 v) {
        m_.vertices.push_back(v);
        return static_cast<int>(m_.vertices.size()) - 1;
    }
    void tri(Vector2 a, Vector2 b, Vector2 c) {
        int i = add(a), j = add(b), k = add(c);
        m_.indices.insert(m_.indices.end(), {i, j, k});
    }
    void quad(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {  // a-b-c-d around
        int i = add(a), j = add(b), k = add(c), l = add(d);
        m_.indices.insert(m_.indices.end(), {i, j, k, i, k, l});
    }
    // A fan around `center` from angle `from` turning by `sweep` radians, radius `r`.
    void fan(Vector2 center, float r, float from, float sweep, int steps) {
        steps = std::max(1, steps);
        Vector2 prev = center + Vector2(std::cos(from), std::sin(from)) * r;
        for (int s = 1; s <= steps; ++s) {
            const float a = from + sweep * static_cast<float>(s) / static_cast<float>(steps);
            Vector2 next = center + Vector2(std::cos(a), std::sin(a)) * r;
            tri(center, prev, next);
            prev = next;
        }
    }

private:
    PolylineMesh& m_;
};

Vector2 normal_of(Vector2 d) {
    return Vector2(-d.y, d.x);
}

// `outward` must be a unit vector pointing away from the line, since the corners and the box's
// depth are both scaled from it by hw.
void add_cap(MeshBuilder& b, LineCapMode mode, Vector2 p, Vector2 outward, float hw, int precision) {
    const Vector2 n = normal_of(outward);
    if (mode == LineCapMode::Box) {
        b.quad(p + n * hw, p + n * hw + outward * hw, p - n * hw + outward * hw, p - n * hw);
    } else if (mode == LineCapMode::Round) {
        const float start = std::atan2(n.y, n.x);
        // Half a turn from +n through `outward` to -n.
        const float sweep = (n.cross(outward) > 0 ? 1.0f : -1.0f) * std::numbers::pi_v<float>;
        b.fan(p, hw, start, sweep, precision);
    }
}

void add_joint(MeshBuilder& b, const PolylineStyle& style, Vector2 p, Vector2 d_prev, Vector2 d_next, float hw) {
    const float cross = d_prev.cross(d_next);
    // A reversal also has a cross product near 0; the dot product tells it from a straight run,
    // which leaves no gap to fill.
    if (std::fabs(cross) < 1e-6f && d_prev.dot(d_next) > 0) return;  // straight on
    const float side = cross > 0 ? -1.0f : 1.0f;  // the outer side of the turn
    const Vector2 a = p + normal_of(d_prev) * (hw * side);
    const Vector2 c = p + normal_of(d_next) * (hw * side);
    if (style.joint == LineJointMode::Round) {
        const Vector2 na = (a - p), nc = (c - p);
        const float from = std::atan2(na.y, na.x);
        // Signed angle from one outer edge to the other, at most half a turn either way.
        float sweep = std::atan2(na.cross(nc), na.dot(nc));
        // round_precision counts steps per half turn: at 8, a right angle gets 4.
        const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / std::numbers::pi_v<float> * style.round_precision)));
        b.fan(p, hw, from, sweep, steps);
        return;
    }
    if (style.joint == LineJointMode::Sharp) {
        // The outer edges meet at the miter point, along the bisector.
        const Vector2 bis = (normal_of(d_prev) + normal_of(d_next)).normalized();
        // For a right angle and hw 5 this is about 0.707, so len is about 7.07 and the miter
        // passes with a limit of 1.42. On an exact reversal the two normals cancel, and the bevel
        // below is used.
        const float cos_half = bis.dot(normal_of(d_prev));
        if (cos_half > 1e-3f) {
            const float len = hw / cos_half;
            if (len <= style.sharp_limit * hw) {
                const Vector2 m = p + bis * (len * side);
                b.tri(p, a, m);
                b.tri(p, m, c);
                return;
            }
        }
    }
    b.tri(p, a, c);  // bevel, and sharp joints past the limit
}

}  // namespace

PolylineMesh build_polyline_mesh(const std::vector<Vector2>& input, const PolylineStyle& style) {
    PolylineMesh mesh;
    std::vector<Vector2> pts;
    pts.reserve(input.size());
    // Points within 0.0001 of the last one kept are skipped, as they would give no usable
    // direction.
    for (const Vector2& p : input)
        if (pts.empty() || (p - pts.back()).length_squared() > 1e-8f) pts.push_back(p);
    // A closed line whose last point repeats the first would otherwise get a closing segment of no
    // length.
    if (style.closed && pts.size() > 2 && (pts.front() - pts.back()).length_squared() <= 1e-8f) pts.pop_back();
    if (pts.size() < 2 || style.width <= 0.0f) return mesh;

    const size_t n = pts.size();
    // Closing takes three distinct points; with two the line is built as an open one, caps
    // included.
    const size_t segments = style.closed && n > 2 ? n : n - 1;
    // Half width at each point, from the curve over the length travelled.
    std::vector<float> hw(n);
    float total = 0.0f;
    for (size_t i = 0; i + 1 < n; ++i) total += pts[i].distance_to(pts[i + 1]);
    float run = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        if (i > 0) run += pts[i - 1].distance_to(pts[i]);
        // For points at 0, 30 and 100 along the line, t is 0, 0.3 and 1.
        const float t = total > 0 ? run / total : 0.0f;
        hw[i] = 0.5f * style.width * (style.width_curve ? style.width_curve->sample(t) : 1.0f);
    }

    MeshBuilder b(mesh);
    std::vector<Vector2> dirs(segments);
    for (size_t s = 0; s < segments; ++s) {
        const Vector2 p0 = pts[s], p1 = pts[(s + 1) % n];
        const Vector2 d = (p1 - p0).normalized();
        dirs[s] = d;
        const Vector2 nrm = normal_of(d);
        const float w0 = hw[s], w1 = hw[(s + 1) % n];
        b.quad(p0 + nrm * w0, p1 + nrm * w1, p1 - nrm * w1, p0 - nrm * w0);
    }
    const int precision = std::max(1, style.round_precision);
    for (size_t s = 1; s < segments; ++s) add_joint(b, style, pts[s], dirs[s - 1], dirs[s], hw[s]);
    if (style.closed && n > 2) {
        add_joint(b, style, pts[0], dirs[segments - 1], dirs[0], hw[0]);
    } else {
        add_cap(b, style.begin_cap, pts[0], -dirs[0], hw[0], precision);
        add_cap(b, style.end_cap, pts[n - 1], dirs[segments - 1], hw[n - 1], precision);
    }
    return mesh;
}

}  // namespace eg
