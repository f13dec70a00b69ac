/*
 * Keeps a 2D node's local position, rotation in radians and scale, and converts other forms to and
 * from them. Degrees and global position are computed from that state, hence their not_stored
 * registration.
 */
#include "engine/render/node_2d.hpp"

#include <numbers>

#include "engine/core/class_db.hpp"

namespace eg {

EG_REGISTER_CLASS(Node2D) {
    b.property("position", &Node2D::get_position, &Node2D::set_position);
    b.property("rotation", &Node2D::get_rotation, &Node2D::set_rotation);
    b.property("rotation_degrees", &Node2D::get_rotation_degrees, &Node2D::set_rotation_degrees).not_stored();
    b.property("scale", &Node2D::get_scale, &Node2D::set_scale);
    b.property("global_position", &Node2D::get_global_position, &Node2D::set_global_position).not_stored();
    b.method("translate", &Node2D::translate);
    b.method("rotate", &Node2D::rotate);
    b.method("to_local", &Node2D::to_local);
    b.method("to_global", &Node2D::to_global);
}

float Node2D::get_rotation_degrees() const {
    return rotation_ * 180.0f / std::numbers::pi_v<float>;
}

void Node2D::set_rotation_degrees(float degrees) {
    rotation_ = degrees * std::numbers::pi_v<float> / 180.0f;
}

// Undoes the parent's global transform to find the local position. Under an unrotated parent at x
// 100 with scale 2, a target x of 140 is stored as 20.
void Node2D::set_global_position(Vector2 position) {
    const CanvasItem* parent = is_set_as_top_level() ? nullptr : get_parent_item();
    position_ = parent ? parent->get_global_transform().affine_inverse().xform(position) : position;
}

// Overwrites all three local fields together.
void Node2D::set_transform(const Transform2D& t) {
    position_ = t.origin;
    rotation_ = t.get_rotation();
    scale_ = t.get_scale();
}

}  // namespace eg
