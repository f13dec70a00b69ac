// A rectangle collision shape centred on its node's origin.
#pragma once

#include "engine/physics/shape_2d.hpp"

namespace eg {

class RectangleShape2D : public Shape2D {
    EG_CLASS(RectangleShape2D, Shape2D)
public:
    // Full width and height in pixels (default 20 × 20); negative sizes are clamped to 0.
    Vector2 get_size() const { return size_; }
    void set_size(Vector2 size);

    // The bounding box of the rectangle placed by `xform`.
    ShapePrimitive make_primitive(const Transform2D& xform) const override;
    // Centred on the origin.
    Rect2 get_rect() const override;

private:
    Vector2 size_{20.0f, 20.0f};
};

}  // namespace eg
