/*
 * Exposes a shape node's resource and disabled flag as properties, and places the shape in the
 * world on request.
 */
#include "engine/physics/collision_shape_2d.hpp"

#include "engine/core/class_db.hpp"

namespace eg {

EG_REGISTER_CLASS(CollisionShape2D) {
    b.property("shape", &CollisionShape2D::get_shape, &CollisionShape2D::set_shape);
    b.property("disabled", &CollisionShape2D::is_disabled, &CollisionShape2D::set_disabled);
}

// Gives nullopt when no shape is set. The disabled flag is not looked at here.
std::optional<ShapePrimitive> CollisionShape2D::get_world_primitive() const {
    if (!shape_) return std::nullopt;
    return shape_->make_primitive(get_global_transform());
}

}  // namespace eg
