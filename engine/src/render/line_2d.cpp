/*
 * Keeps a list of points and a style, and turns them into a triangle mesh when something asks for
 * it. The setters here store their value and raise dirty_; get_mesh() then rebuilds the mesh and
 * its bounds once, however many changes came before. get_draw_rect() and _draw() both go through
 * get_mesh(), and _draw() keeps a second cache of coloured vertices beside the mesh.
 */
#include "engine/render/line_2d.hpp"

#include <algorithm>

#include "engine/core/class_db.hpp"
#include "engine/core/log.hpp"
#include "engine/render/canvas_drawer.hpp"

namespace eg {

// Points and the width curve are bound in their Array forms, whose setters end in set_points() and
// set_width_curve(), so sorting and dirty_ work as for a direct call.
EG_REGISTER_CLASS(Line2D) {
    b.property("points", &Line2D::get_points_array, &Line2D::set_points_array);
    b.property("width", &Line2D::get_width, &Line2D::set_width);
    b.property("width_curve", &Line2D::get_width_curve_array, &Line2D::set_width_curve_array);
    b.property("default_color", &Line2D::get_default_color, &Line2D::set_default_color);
    b.property("joint_mode", &Line2D::get_joint_mode, &Line2D::set_joint_mode);
    b.property("begin_cap_mode", &Line2D::get_begin_cap_mode, &Line2D::set_begin_cap_mode);
    b.property("end_cap_mode", &Line2D::get_end_cap_mode, &Line2D::set_end_cap_mode);
    b.property("round_precision", &Line2D::get_round_precision, &Line2D::set_round_precision);
    b.property("sharp_limit", &Line2D::get_sharp_limit, &Line2D::set_sharp_limit);
    b.property("closed", &Line2D::is_closed, &Line2D::set_closed);
    b.method("add_point", &Line2D::add_point);
    b.method("remove_point", &Line2D::remove_point);
    b.method("clear_points", &Line2D::clear_points);
    b.method("get_point_count", &Line2D::get_point_count);
}

namespace {
Vector2 vector_from(const Variant& v) {
    // A pair such as [3, 4] becomes (3, 4); anything else is left to the Variant's own conversion.
    if (v.type() == Variant::Type::Array && v.as_array().size() == 2)
        return Vector2(static_cast<float>(v.as_array()[0].as_float()), static_cast<float>(v.as_array()[1].as_float()));
    return v.as_vector2();
}
}  // namespace

void Line2D::set_points(std::vector<Vector2> points) {
    points_ = std::move(points);
    dirty_ = true;
}

// With three points, index 1 inserts before the second, while -1 or 3 appends.
void Line2D::add_point(Vector2 position, int index) {
    if (index >= 0 && index < static_cast<int>(points_.size())) points_.insert(points_.begin() + index, position);
    else points_.push_back(position);
    dirty_ = true;
}

void Line2D::set_point_position(int index, Vector2 position) {
    if (index < 0 || index >= static_cast<int>(points_.size())) {
        log_warning("Line2D '" + get_name() + "': no point " + std::to_string(index));
        return;
    }
    points_[static_cast<size_t>(index)] = position;
    dirty_ = true;
}

// An index out of range gives a default Vector2 without a warning, unlike the setter.
Vector2 Line2D::get_point_position(int index) const {
    if (index < 0 || index >= static_cast<int>(points_.size())) return {};
    return points_[static_cast<size_t>(index)];
}

void Line2D::remove_point(int index) {
    if (index < 0 || index >= static_cast<int>(points_.size())) {
        log_warning("Line2D '" + get_name() + "': no point " + std::to_string(index));
        return;
    }
    points_.erase(points_.begin() + index);
    dirty_ = true;
}

void Line2D::clear_points() {
    points_.clear();
    dirty_ = true;
}

// A negative width becomes 0, for which the mesh builder returns an empty mesh.
void Line2D::set_width(float width) {
    style_.width = std::max(0.0f, width);
    dirty_ = true;
}

void Line2D::set_width_curve(WidthCurve curve) {
    // sample() takes the first and last entries as the ends and walks the neighbours between them,
    // so the points must rise in x.
    std::sort(curve.points.begin(), curve.points.end(), [](Vector2 a, Vector2 b) { return a.x < b.x; });
    curve_ = std::move(curve);
    dirty_ = true;
}

void Line2D::set_joint_mode(LineJointMode mode) {
    style_.joint = mode;
    dirty_ = true;
}

void Line2D::set_begin_cap_mode(LineCapMode mode) {
    style_.begin_cap = mode;
    dirty_ = true;
}

void Line2D::set_end_cap_mode(LineCapMode mode) {
    style_.end_cap = mode;
    dirty_ = true;
}

void Line2D::set_round_precision(int precision) {
    style_.round_precision = std::clamp(precision, 1, 64);
    dirty_ = true;
}

void Line2D::set_sharp_limit(float limit) {
    // A miter is at least as long as the half width, so a ratio under 1 could not be met.
    style_.sharp_limit = std::max(1.0f, limit);
    dirty_ = true;
}

void Line2D::set_closed(bool closed) {
    style_.closed = closed;
    dirty_ = true;
}

Array Line2D::get_points_array() const {
    Array a;
    for (Vector2 p : points_) a.push_back(p);
    return a;
}

void Line2D::set_points_array(const Array& points) {
    std::vector<Vector2> pts;
    for (const Variant& v : points) pts.push_back(vector_from(v));
    set_points(std::move(pts));
}

Array Line2D::get_width_curve_array() const {
    Array a;
    for (Vector2 p : curve_.points) a.push_back(p);
    return a;
}

void Line2D::set_width_curve_array(const Array& points) {
    WidthCurve c;
    for (const Variant& v : points) c.points.push_back(vector_from(v));
    set_width_curve(std::move(c));
}

const PolylineMesh& Line2D::get_mesh() const {
    if (dirty_) {
        PolylineStyle s = style_;
        // The pointer goes into a local copy of the style, used just for this build; null stands
        // for full width all along.
        s.width_curve = curve_.points.empty() ? nullptr : &curve_;
        mesh_ = build_polyline_mesh(points_, s);
        bounds_ = Rect2();
        if (!mesh_.vertices.empty()) {
            Vector2 lo = mesh_.vertices[0], hi = mesh_.vertices[0];
            for (Vector2 v : mesh_.vertices) {
                lo = Vector2(std::min(lo.x, v.x), std::min(lo.y, v.y));
                hi = Vector2(std::max(hi.x, v.x), std::max(hi.y, v.y));
            }
            bounds_ = Rect2(lo, hi - lo);
        }
        dirty_ = false;
        // The coloured vertices still belong to the old mesh, so _draw() must copy them again.
        vertices_dirty_ = true;
    }
    return mesh_;
}

std::optional<Rect2> Line2D::get_draw_rect() const {
    // Called for its side effect: bounds_ is current only once a pending rebuild is done.
    get_mesh();
    return bounds_;
}

void Line2D::_draw(CanvasDrawer& drawer) {
    const PolylineMesh& m = get_mesh();
    if (m.indices.empty()) return;
    // Comparing the colour here lets a new colour recopy the vertices without a rebuild of the
    // geometry.
    if (vertices_dirty_ || !(vertices_color_ == color_)) {
        vertices_.resize(m.vertices.size());
        for (size_t i = 0; i < vertices_.size(); ++i) vertices_[i] = Vertex{m.vertices[i], color_, {}};
        vertices_color_ = color_;
        vertices_dirty_ = false;
    }
    drawer.draw_mesh(nullptr, vertices_, m.indices);
}

}  // namespace eg
