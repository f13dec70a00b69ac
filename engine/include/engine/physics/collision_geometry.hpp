// The collision maths of the physics module: circles and axis-aligned boxes placed in the
// world, tested for overlap, for penetration depth and for the first contact along a motion.
// Everything is in world pixels. Touching edges do not count as overlapping, so that a body
// resting against a wall slides along it freely.
#pragma once

#include <optional>

#include "engine/core/math.hpp"

namespace eg {

// A shape placed in the world: a circle or an axis-aligned box.
struct ShapePrimitive {
    enum class Kind { Circle, Box };

    Kind kind = Kind::Circle;
    Vector2 center;
    Vector2 half_extents;  // boxes only, pixels
    float radius = 0.0f;   // circles only, pixels

    // A circle of `radius` pixels around `center`.
    static ShapePrimitive circle(Vector2 center, float radius);
    // A box reaching `half_extents` pixels from `center` on each axis.
    static ShapePrimitive box(Vector2 center, Vector2 half_extents);
    // The bounding rectangle.
    Rect2 get_bounds() const;
    // The same shape moved by `offset` pixels.
    ShapePrimitive translated(Vector2 offset) const;
    // The same shape grown by `amount` pixels on every side (a box stays a box).
    ShapePrimitive grown(float amount) const;
};

// How far one shape sits inside another: moving it by normal × depth separates them.
struct Penetration {
    Vector2 normal;      // unit, from the other shape toward the one pushed out
    float depth = 0.0f;  // pixels, above zero
};

// The first contact of a moving shape with another.
struct SweepHit {
    float time = 0.0f;  // fraction of the motion, 0 to 1
    Vector2 normal;     // unit surface normal of the obstacle, pointing toward the mover
};

// Distances below this (pixels) count as touching.
inline constexpr float TOUCH_TOLERANCE = 1e-3f;

// True when `point` lies strictly inside `shape`.
bool primitive_has_point(const ShapePrimitive& shape, Vector2 point);
// True when the interiors of `a` and `b` overlap; touching does not count.
bool primitives_overlap(const ShapePrimitive& a, const ShapePrimitive& b);
// The smallest push that moves `a` out of `b`; nullopt when they do not overlap.
std::optional<Penetration> primitive_penetration(const ShapePrimitive& a, const ShapePrimitive& b);
// The first contact of `a` moved by `motion` (pixels) with the still `b`. A graze along an edge
// is no contact. When `a` starts in contact with or inside `b`, the contact is at time 0 if the
// motion goes further in, and there is none if the motion leads out or along.
std::optional<SweepHit> sweep_primitive(const ShapePrimitive& a, Vector2 motion, const ShapePrimitive& b);

}  // namespace eg
