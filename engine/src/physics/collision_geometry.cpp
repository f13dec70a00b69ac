#include "engine/physics/collision_geometry.hpp"

#include <cmath>
#include <limits>

namespace eg {
namespace {

// Every pair of our shapes reduces to a point against a box with rounded corners (the
// Minkowski sum): half extents `e`, corner radius `r`, centred on the origin.
struct RoundedBox {
    Vector2 e;
    float r = 0.0f;
};

RoundedBox minkowski(const ShapePrimitive& a, const ShapePrimitive& b) {
    RoundedBox m;
    if (a.kind == ShapePrimitive::Kind::Box) m.e += a.half_extents;
    else m.r += a.radius;
    if (b.kind == ShapePrimitive::Kind::Box) m.e += b.half_extents;
    else m.r += b.radius;
    return m;
}

float sign_of(float v) { return v < 0.0f ? -1.0f : 1.0f; }

// Signed distance from `p` to the rounded box (negative inside) and the outward normal there.
float signed_distance(const RoundedBox& box, Vector2 p, Vector2& normal) {
    const float qx = std::fabs(p.x) - box.e.x;
    const float qy = std::fabs(p.y) - box.e.y;
    if (qx > 0.0f && qy > 0.0f) {
        const float len = std::sqrt(qx * qx + qy * qy);
        normal = Vector2(sign_of(p.x) * qx, sign_of(p.y) * qy) / len;
        return len - box.r;
    }
    if (qx > qy) {
        normal = Vector2(sign_of(p.x), 0.0f);
        return qx - box.r;
    }
    normal = Vector2(0.0f, sign_of(p.y));
    return qy - box.r;
}

// First time in [0, 1] at which `p` moving by `m` reaches the circle of radius `r` around `c`.
std::optional<SweepHit> ray_circle(Vector2 p, Vector2 m, Vector2 c, float r) {
    const Vector2 d = p - c;
    const float a = m.dot(m);
    const float b = 2.0f * m.dot(d);
    const float k = d.dot(d) - r * r;
    const float disc = b * b - 4.0f * a * k;
    if (a <= 0.0f || disc <= 0.0f) return std::nullopt;
    const float t = (-b - std::sqrt(disc)) / (2.0f * a);
    if (t < 0.0f || t > 1.0f) return std::nullopt;
    const Vector2 n = (p + m * t - c).normalized();
    if (n.dot(m) >= 0.0f) return std::nullopt;
    return SweepHit{t, n};
}

// The point `p`, outside the rounded box, moving by `m`.
std::optional<SweepHit> ray_rounded_box(const RoundedBox& box, Vector2 p, Vector2 m) {
    const float bound[2] = {box.e.x + box.r, box.e.y + box.r};
    const float pos[2] = {p.x, p.y};
    const float mov[2] = {m.x, m.y};
    float t_in = -std::numeric_limits<float>::infinity();
    float t_out = std::numeric_limits<float>::infinity();
    int axis = -1;
    for (int i = 0; i < 2; ++i) {
        if (std::fabs(mov[i]) < 1e-12f) {
            if (std::fabs(pos[i]) >= bound[i]) return std::nullopt;
            continue;
        }
        float t1 = (-bound[i] - pos[i]) / mov[i];
        float t2 = (bound[i] - pos[i]) / mov[i];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > t_in) {
            t_in = t1;
            axis = i;
        }
        t_out = std::min(t_out, t2);
    }
    // No entry, a mere touch of an edge, or an entry outside this motion.
    if (t_in >= t_out || t_in > 1.0f || t_out <= 0.0f) return std::nullopt;

    const Vector2 at = p + m * std::max(t_in, 0.0f);
    const bool corner = box.r > 0.0f && std::fabs(at.x) > box.e.x && std::fabs(at.y) > box.e.y;
    if (!corner) {
        if (t_in < 0.0f || axis < 0) return std::nullopt;  // inside the slabs: handled by the caller
        Vector2 n = axis == 0 ? Vector2(sign_of(at.x), 0.0f) : Vector2(0.0f, sign_of(at.y));
        if (n.dot(m) >= 0.0f) return std::nullopt;
        return SweepHit{t_in, n};
    }
    const Vector2 c(sign_of(at.x) * box.e.x, sign_of(at.y) * box.e.y);
    return ray_circle(p, m, c, box.r);
}

}  // namespace

ShapePrimitive ShapePrimitive::circle(Vector2 c, float r) {
    ShapePrimitive s;
    s.kind = Kind::Circle;
    s.center = c;
    s.radius = std::max(r, 0.0f);
    return s;
}

ShapePrimitive ShapePrimitive::box(Vector2 c, Vector2 half) {
    ShapePrimitive s;
    s.kind = Kind::Box;
    s.center = c;
    s.half_extents = Vector2(std::fabs(half.x), std::fabs(half.y));
    return s;
}

Rect2 ShapePrimitive::get_bounds() const {
    const Vector2 h = kind == Kind::Box ? half_extents : Vector2(radius, radius);
    return Rect2(center - h, h * 2.0f);
}

ShapePrimitive ShapePrimitive::translated(Vector2 offset) const {
    ShapePrimitive s = *this;
    s.center += offset;
    return s;
}

ShapePrimitive ShapePrimitive::grown(float amount) const {
    ShapePrimitive s = *this;
    if (kind == Kind::Box) s.half_extents += Vector2(amount, amount);
    else s.radius += amount;
    return s;
}

bool primitive_has_point(const ShapePrimitive& shape, Vector2 point) {
    RoundedBox box = shape.kind == ShapePrimitive::Kind::Box ? RoundedBox{shape.half_extents, 0.0f}
                                                              : RoundedBox{Vector2(), shape.radius};
    Vector2 n;
    return signed_distance(box, point - shape.center, n) < 0.0f;
}

bool primitives_overlap(const ShapePrimitive& a, const ShapePrimitive& b) {
    Vector2 n;
    return signed_distance(minkowski(a, b), a.center - b.center, n) < 0.0f;
}

std::optional<Penetration> primitive_penetration(const ShapePrimitive& a, const ShapePrimitive& b) {
    Vector2 n;
    const float d = signed_distance(minkowski(a, b), a.center - b.center, n);
    if (d >= 0.0f) return std::nullopt;
    return Penetration{n, -d};
}

std::optional<SweepHit> sweep_primitive(const ShapePrimitive& a, Vector2 motion, const ShapePrimitive& b) {
    const RoundedBox box = minkowski(a, b);
    const Vector2 p = a.center - b.center;
    Vector2 n;
    const float d = signed_distance(box, p, n);
    if (d <= TOUCH_TOLERANCE) {
        // In contact or inside: only a motion further in is stopped.
        const float len = motion.length();
        if (len <= 0.0f || motion.dot(n) >= -1e-4f * len) return std::nullopt;
        return SweepHit{0.0f, n};
    }
    return ray_rounded_box(box, p, motion);
}

}  // namespace eg
