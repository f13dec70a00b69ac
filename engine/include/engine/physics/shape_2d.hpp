// A collision shape resource: the outline a CollisionShape2D node gives its body or area.
// Shapes are shared and placed in the world by the node's transform.
#pragma once

#include "engine/core/math.hpp"
#include "engine/core/resource.hpp"
#include "engine/physics/collision_geometry.hpp"

namespace eg {

class Shape2D : public Resource {
    EG_CLASS(Shape2D, Resource)
public:
    // The shape placed by `xform` (local to world). Rotation is not kept: a rotated box
    // collides as its bounding box, and a circle scaled unevenly by its larger scale.
    virtual ShapePrimitive make_primitive(const Transform2D& xform) const = 0;
    // The local bounding rectangle, centred on the shape's origin, in pixels.
    virtual Rect2 get_rect() const = 0;
};

}  // namespace eg
