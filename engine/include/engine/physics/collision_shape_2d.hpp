// A node that gives its parent body or area a shape, placed by this node's own transform.
// Only direct children of a CollisionObject2D count.
#pragma once

#include "engine/physics/shape_2d.hpp"
#include "engine/render/node_2d.hpp"

namespace eg {

class CollisionShape2D : public Node2D {
    EG_CLASS(CollisionShape2D, Node2D)
public:
    // The shape resource, shared; null means this node adds nothing.
    const Ref<Shape2D>& get_shape() const { return shape_; }
    void set_shape(Ref<Shape2D> shape) { shape_ = std::move(shape); }
    // A disabled shape is ignored by collisions, areas and picking.
    bool is_disabled() const { return disabled_; }
    // Takes effect for static bodies at the next physics step, for the others at once.
    void set_disabled(bool disabled) { disabled_ = disabled; }

    // The shape placed in the world by this node's global transform; nullopt without a shape.
    std::optional<ShapePrimitive> get_world_primitive() const;

private:
    Ref<Shape2D> shape_;
    bool disabled_ = false;
};

}  // namespace eg
