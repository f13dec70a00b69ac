/*
 * Registers the physics classes with ClassDB, base classes ahead of the ones built on them;
 * shape_from_variant() finds shape types there by name, so this has to run before shape files are
 * loaded.
 */
#include "engine/physics/register_physics_types.hpp"

#include "engine/core/class_db.hpp"
#include "engine/physics/area_2d.hpp"
#include "engine/physics/character_body_2d.hpp"
#include "engine/physics/circle_shape_2d.hpp"
#include "engine/physics/collision_shape_2d.hpp"
#include "engine/physics/rectangle_shape_2d.hpp"
#include "engine/physics/static_body_2d.hpp"

namespace eg {

void register_physics_types(ClassDB& db) {
    db.register_class<Shape2D>();
    db.register_class<CircleShape2D>();
    db.register_class<RectangleShape2D>();
    db.register_class<CollisionShape2D>();
    db.register_class<CollisionObject2D>();
    db.register_class<StaticBody2D>();
    db.register_class<CharacterBody2D>();
    db.register_class<Area2D>();
}

}  // namespace eg
