#include "body_motion.hpp"

#include <cmath>
#include <limits>

#include "engine/physics/collision_object_2d.hpp"

namespace eg {
namespace {
constexpr int RECOVERY_ROUNDS = 4;
constexpr float MIN_PUSH = 1e-4f;  // deeper than float noise on garden-sized coordinates

Rect2 grow(const Rect2& r, float by) { return Rect2(r.position - Vector2(by, by), r.size + Vector2(by, by) * 2.0f); }

// The face of a box that an axis-aligned normal leaves through; 0 for other normals.
uint8_t face_of(Vector2 n) {
    if (n.y == 0.0f) return n.x < 0.0f ? Obstacle::LEFT : Obstacle::RIGHT;
    if (n.x == 0.0f) return n.y < 0.0f ? Obstacle::TOP : Obstacle::BOTTOM;
    return 0;
}

// A push of `a` out of `b`, never through a face that a solid neighbour covers: out of a row
// of cells a body goes up or down, not sideways into the next cell.
std::optional<Penetration> push_out(const ShapePrimitive& a, const Obstacle& o, const ShapePrimitive& b) {
    std::optional<Penetration> p = primitive_penetration(a, b);
    if (!p || !o.is_tile_cell || !(o.blocked_faces & face_of(p->normal))) return p;
    // Reach of the pair along each axis, as for the Minkowski box.
    Vector2 reach = b.half_extents;
    if (a.kind == ShapePrimitive::Kind::Box) reach += a.half_extents;
    else reach += Vector2(a.radius, a.radius);
    const Vector2 d = a.center - b.center;
    const struct {
        uint8_t face;
        Vector2 normal;
        float depth;
    } options[4] = {
        {Obstacle::LEFT, {-1.0f, 0.0f}, reach.x + d.x},
        {Obstacle::RIGHT, {1.0f, 0.0f}, reach.x - d.x},
        {Obstacle::TOP, {0.0f, -1.0f}, reach.y + d.y},
        {Obstacle::BOTTOM, {0.0f, 1.0f}, reach.y - d.y},
    };
    std::optional<Penetration> best;
    for (const auto& opt : options) {
        if (o.blocked_faces & opt.face) continue;
        if (!best || opt.depth < best->depth) best = Penetration{opt.normal, std::max(opt.depth, 0.0f)};
    }
    return best ? best : p;  // walled in on all sides: the plain push is as good as any
}

Vector2 support_toward(const ShapePrimitive& s, Vector2 direction) {
    if (s.kind == ShapePrimitive::Kind::Circle) return s.center + direction * s.radius;
    return s.center + Vector2(direction.x * s.half_extents.x, direction.y * s.half_extents.y);
}
}  // namespace

BodyMotion::BodyMotion(PhysicsServer2D& server, const CollisionObject2D& body, float margin)
    : server_(server), body_(body), mask_(body.get_collision_mask()), margin_(margin) {
    std::vector<PlacedShape> placed;
    body.collect_world_shapes(placed);
    for (const PlacedShape& p : placed) shapes_.push_back(p.primitive);
}

Rect2 BodyMotion::bounds() const {
    Rect2 r = shapes_.front().get_bounds();
    for (const ShapePrimitive& s : shapes_) r = r.merge(s.get_bounds());
    return r;
}

void BodyMotion::translate(Vector2 offset) {
    for (ShapePrimitive& s : shapes_) s.center += offset;
    offset_ += offset;
}

Vector2 BodyMotion::recover() {
    Vector2 total;
    if (shapes_.empty()) return total;
    for (int round = 0; round < RECOVERY_ROUNDS; ++round) {
        obstacles_.clear();
        server_.collect_obstacles(grow(bounds(), margin_ * 2.0f), mask_, &body_, obstacles_);
        bool pushed = false;
        for (const Obstacle& o : obstacles_) {
            const ShapePrimitive grown = o.shape.grown(margin_);
            for (size_t i = 0; i < shapes_.size(); ++i) {
                std::optional<Penetration> p = push_out(shapes_[i], o, grown);
                if (!p || p->depth <= MIN_PUSH) continue;
                const Vector2 push = p->normal * p->depth;
                translate(push);
                total += push;
                pushed = true;
            }
        }
        if (!pushed) break;
    }
    return total;
}

std::optional<BodyMotion::Contact> BodyMotion::cast(Vector2 motion) {
    const float length = motion.length();
    if (shapes_.empty() || !(length > 0.0f)) return std::nullopt;
    const Rect2 start = bounds();
    Rect2 swept = start.merge(Rect2(start.position + motion, start.size));
    obstacles_.clear();
    server_.collect_obstacles(grow(swept, margin_ + 1.0f), mask_, &body_, obstacles_);

    std::optional<Contact> best;
    for (const Obstacle& o : obstacles_) {
        for (const ShapePrimitive& s : shapes_) {
            std::optional<SweepHit> hit = sweep_primitive(s, motion, o.shape);
            if (!hit) continue;
            // A face covered by the next solid cell cannot be reached: it is the seam of a row.
            if (o.is_tile_cell && (o.blocked_faces & face_of(hit->normal))) continue;
            if (best && hit->time >= best->hit.time) continue;
            Contact c;
            c.obstacle = o;
            c.hit = *hit;
            c.point = support_toward(s.translated(motion * hit->time), -hit->normal);
            best = c;
        }
    }
    if (!best) return std::nullopt;
    // Stop short so that the gap along the normal is the margin.
    const float approach = -motion.dot(best->hit.normal) / length;  // cosine, above 0
    const float back_off = approach > 1e-6f ? margin_ / approach / length : std::numeric_limits<float>::infinity();
    best->safe_time = std::clamp(best->hit.time - back_off, 0.0f, best->hit.time);
    return best;
}

}  // namespace eg
