// A circle collision shape centred on its node's origin.
#pragma once

#include "engine/physics/shape_2d.hpp"

namespace eg {

class CircleShape2D : public Shape2D {
    EG_CLASS(CircleShape2D, Shape2D)
public:
    // Radius in pixels (default 10); negative values are clamped to 0.
    float get_radius() const { return radius_; }
    void set_radius(float radius);

    // The circle around `xform`'s origin, its radius scaled by the larger scale.
    ShapePrimitive make_primitive(const Transform2D& xform) const override;
    // (-r, -r, 2r, 2r).
    Rect2 get_rect() const override;

private:
    float radius_ = 10.0f;
};

}  // namespace eg
