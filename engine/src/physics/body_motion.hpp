// The moving part of a character body's move: its shapes in the world, pushed out of what
// they overlap and cast along a motion against the obstacles the server finds on the way.
#pragma once

#include <optional>
#include <vector>

#include "engine/physics/collision_geometry.hpp"
#include "engine/physics/physics_server_2d.hpp"

namespace eg {

class CollisionObject2D;

class BodyMotion {
public:
    // The first contact along a motion.
    struct Contact {
        Obstacle obstacle;
        SweepHit hit;
        float safe_time = 0.0f;  // fraction of the motion that keeps the margin
        Vector2 point;           // world point of contact, pixels
    };

    // Reads `body`'s shapes where it stands; `margin` is the gap kept to obstacles, pixels.
    BodyMotion(PhysicsServer2D& server, const CollisionObject2D& body, float margin);

    // Pushes the shapes out of what they overlap (a few rounds at most); returns the push.
    Vector2 recover();
    // The first contact of the shapes moved by `motion`; nullopt when the way is free.
    std::optional<Contact> cast(Vector2 motion);
    // Moves the shapes by `offset` pixels.
    void translate(Vector2 offset);
    // Total displacement since construction, pixels.
    Vector2 get_offset() const { return offset_; }
    bool has_shapes() const { return !shapes_.empty(); }

private:
    PhysicsServer2D& server_;
    const CollisionObject2D& body_;
    uint32_t mask_;
    float margin_;
    std::vector<ShapePrimitive> shapes_;
    std::vector<Obstacle> obstacles_;
    Vector2 offset_;

    Rect2 bounds() const;
};

}  // namespace eg
