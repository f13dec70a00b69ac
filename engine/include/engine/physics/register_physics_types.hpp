// Makes the physics module's classes known by name, for scene files.
#pragma once

namespace eg {

class ClassDB;

// Registers shapes, CollisionShape2D, bodies and Area2D with their properties in `db`.
void register_physics_types(ClassDB& db);

}  // namespace eg
