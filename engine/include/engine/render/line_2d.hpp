// A polyline drawn in 2D: points in the node's own coordinates (or the canvas's, with
// top_level), a width with an optional curve along the line, joints and caps.
#pragma once

#include <vector>

#include "engine/render/canvas_drawer.hpp"
#include "engine/render/node_2d.hpp"
#include "engine/render/polyline_mesh.hpp"

namespace eg {

class Line2D : public Node2D {
    EG_CLASS(Line2D, Node2D)
public:
    const std::vector<Vector2>& get_points() const { return points_; }
    void set_points(std::vector<Vector2> points);
    // Appends `position` (or inserts it before `index` when 0 <= index < count).
    void add_point(Vector2 position, int index = -1);
    // Moves point `index`; out of range is ignored with a warning.
    void set_point_position(int index, Vector2 position);
    Vector2 get_point_position(int index) const;
    // Removes point `index`; out of range is ignored with a warning.
    void remove_point(int index);
    void clear_points();
    int get_point_count() const { return static_cast<int>(points_.size()); }

    // Width in pixels (default 10).
    float get_width() const { return style_.width; }
    void set_width(float width);
    // Width factors along the line as (offset 0..1, factor) points; empty for none.
    const WidthCurve& get_width_curve() const { return curve_; }
    void set_width_curve(WidthCurve curve);
    Color get_default_color() const { return color_; }
    void set_default_color(Color color) { color_ = color; }
    LineJointMode get_joint_mode() const { return style_.joint; }
    void set_joint_mode(LineJointMode mode);
    LineCapMode get_begin_cap_mode() const { return style_.begin_cap; }
    void set_begin_cap_mode(LineCapMode mode);
    LineCapMode get_end_cap_mode() const { return style_.end_cap; }
    void set_end_cap_mode(LineCapMode mode);
    // Segments per half turn of round joints and caps (1..64, default 8).
    int get_round_precision() const { return style_.round_precision; }
    void set_round_precision(int precision);
    float get_sharp_limit() const { return style_.sharp_limit; }
    void set_sharp_limit(float limit);
    bool is_closed() const { return style_.closed; }
    void set_closed(bool closed);

    // Array forms for scene files: points as [x, y] pairs (or Vector2), curve likewise.
    Array get_points_array() const;
    void set_points_array(const Array& points);
    Array get_width_curve_array() const;
    void set_width_curve_array(const Array& points);

    // The triangles of the line in local coordinates, rebuilt when something changed.
    const PolylineMesh& get_mesh() const;
    std::optional<Rect2> get_draw_rect() const override;
    void _draw(CanvasDrawer& drawer) override;

private:
    std::vector<Vector2> points_;
    WidthCurve curve_;
    PolylineStyle style_;
    Color color_;
    // The triangles, their bounds and their coloured vertices, made again only after a change:
    // a finished stroke costs nothing to prepare from frame to frame.
    mutable PolylineMesh mesh_;
    mutable Rect2 bounds_;
    mutable std::vector<Vertex> vertices_;
    mutable Color vertices_color_;
    mutable bool dirty_ = true;
    mutable bool vertices_dirty_ = true;
};

}  // namespace eg
