// One contact met by a character body's move: where, against what, and how far it got.
#pragma once

#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/core/node.hpp"

namespace eg {

struct KinematicCollision2D {
    Vector2 position;      // world point of contact (approximate for boxes), pixels
    Vector2 normal;        // unit surface normal of the collider, toward the body
    Vector2 travel;        // motion done before the contact, pixels
    Vector2 remainder;     // motion left at the contact, before sliding, pixels
    WeakHandle<Node> collider;
    int collider_shape_index = 0;  // shape of the collider, or 0 for a tile cell
    bool is_tile_cell = false;
    Vector2i cell;                 // the tile cell met, when is_tile_cell

    // The collider, or null once it has been freed.
    Node* get_collider() const { return collider.get(); }
    Vector2 get_normal() const { return normal; }
    Vector2 get_position() const { return position; }
    Vector2 get_travel() const { return travel; }
    Vector2 get_remainder() const { return remainder; }
    // The angle between the normal and `up` (default up the screen), in radians.
    float get_angle(Vector2 up = Vector2(0.0f, -1.0f)) const;
};

}  // namespace eg
