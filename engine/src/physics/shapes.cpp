/*
 * Describes circle and rectangle shapes in local space and converts them to the primitives used
 * for collision. Sizes are clamped to zero or more when set, and make_primitive() applies a
 * transform to give a world circle or an axis-aligned box.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/class_db.hpp"
#include "engine/physics/circle_shape_2d.hpp"
#include "engine/physics/rectangle_shape_2d.hpp"
#include "engine/physics/shape_2d.hpp"

namespace eg {

EG_REGISTER_CLASS(Shape2D) {}

EG_REGISTER_CLASS(CircleShape2D) {
    b.property("radius", &CircleShape2D::get_radius, &CircleShape2D::set_radius);
}

EG_REGISTER_CLASS(RectangleShape2D) {
    b.property("size", &RectangleShape2D::get_size, &RectangleShape2D::set_size);
}

void CircleShape2D::set_radius(float radius) { radius_ = std::max(radius, 0.0f); }

ShapePrimitive CircleShape2D::make_primitive(const Transform2D& xform) const {
    // A circle primitive has one radius, so the longer axis decides: radius 10 under a scale of
    // (2, 3) becomes 30, which covers the stretched circle.
    const float scale = std::max(xform.x.length(), xform.y.length());
    return ShapePrimitive::circle(xform.origin, radius_ * scale);
}

Rect2 CircleShape2D::get_rect() const { return Rect2(-radius_, -radius_, radius_ * 2.0f, radius_ * 2.0f); }

void RectangleShape2D::set_size(Vector2 size) { size_ = Vector2(std::max(size.x, 0.0f), std::max(size.y, 0.0f)); }

ShapePrimitive RectangleShape2D::make_primitive(const Transform2D& xform) const {
    // The bounding box of the transformed rectangle: exact for translation and scale.
    const Vector2 h = size_ * 0.5f;
    // Absolute values add up the reach of both axes. A 20 by 20 square turned by 45 degrees gets
    // half extents of about 14.14 instead of 10, so the box encloses the turned corners.
    const Vector2 half(std::fabs(xform.x.x) * h.x + std::fabs(xform.y.x) * h.y,
                       std::fabs(xform.x.y) * h.x + std::fabs(xform.y.y) * h.y);
    return ShapePrimitive::box(xform.origin, half);
}

Rect2 RectangleShape2D::get_rect() const { return Rect2(size_ * -0.5f, size_); }

}  // namespace eg
