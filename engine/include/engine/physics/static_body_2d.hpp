// A body that does not move by itself: walls, rocks, fences. Character bodies slide along it.
#pragma once

#include "engine/physics/collision_object_2d.hpp"

namespace eg {

class StaticBody2D : public CollisionObject2D {
    EG_CLASS(StaticBody2D, CollisionObject2D)
public:
    // Never moves by itself; read once per physics step.
    Kind get_collision_kind() const override { return Kind::Static; }
};

}  // namespace eg
