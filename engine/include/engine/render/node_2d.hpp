// A canvas item placed in 2D: position, rotation and scale relative to its parent item.
// Scale grows from the position (the node's origin).
#pragma once

#include "engine/render/canvas_item.hpp"

namespace eg {

class Node2D : public CanvasItem {
    EG_CLASS(Node2D, CanvasItem)
public:
    // Position in the parent's space, pixels.
    Vector2 get_position() const { return position_; }
    void set_position(Vector2 position) { position_ = position; }
    // Rotation in radians, clockwise on screen.
    float get_rotation() const { return rotation_; }
    void set_rotation(float radians) { rotation_ = radians; }
    float get_rotation_degrees() const;
    void set_rotation_degrees(float degrees);
    // Scale factors along the node's axes.
    Vector2 get_scale() const { return scale_; }
    void set_scale(Vector2 scale) { scale_ = scale; }

    // Moves by `offset` pixels in the parent's space.
    void translate(Vector2 offset) { position_ += offset; }
    // Rotates by `radians`.
    void rotate(float radians) { rotation_ += radians; }

    // Position in the canvas (world) space; setting it keeps the parent where it is.
    Vector2 get_global_position() const { return get_global_transform().origin; }
    void set_global_position(Vector2 position);
    float get_global_rotation() const { return get_global_transform().get_rotation(); }
    Vector2 get_global_scale() const { return get_global_transform().get_scale(); }

    // Position, rotation and scale as one transform in the parent's space.
    Transform2D get_transform() const override { return Transform2D::from_parts(position_, rotation_, scale_); }
    // Sets position, rotation and scale from `transform` (no skew).
    void set_transform(const Transform2D& transform);
    // Canvas point to this node's local space, and back.
    Vector2 to_local(Vector2 global_point) const { return get_global_transform().affine_inverse().xform(global_point); }
    Vector2 to_global(Vector2 local_point) const { return get_global_transform().xform(local_point); }

private:
    Vector2 position_;
    float rotation_ = 0.0f;
    Vector2 scale_{1.0f, 1.0f};
};

}  // namespace eg
