// Draw_Area2D: the tracing pad's drawing surface. Pointer events that fall on its collision
// shape become strokes: each stroke, press to release, one top-level line with round joints
// and caps whose width follows `curve`, as wide as the pad's size asks. A finished stroke is
// drawn once into the pad's stroke picture and its line hidden; the erase button clears both.
#pragma once

#include <map>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/physics/area_2d.hpp"
#include "engine/render/polyline_mesh.hpp"

namespace eg {
class CollisionShape2D;
class Line2D;
class Viewport;
}  // namespace eg

namespace game {

class Stroke_Picture;

class Draw_Area2D : public eg::Area2D {
    EG_CLASS(Draw_Area2D, eg::Area2D)
public:
    // Strokes are at least this wide, in pixels, times `curve` along it.
    static constexpr float LINE_WIDTH = 3.0f;
    // On a bigger pad, this share of its shorter side (a felt pen on a child's sheet).
    static constexpr float WIDTH_PER_PAD_SIDE = 1.0f / 100.0f;
    // Drawing order of the stroke being drawn and of finished ones.
    static constexpr int ACTIVE_Z = 3;
    static constexpr int FINISHED_Z = 2;
    static constexpr int ROUND_PRECISION = 4;

    eg::WidthCurve curve;                     // width profile along a stroke, from the scene
    float line_width = LINE_WIDTH;            // a stroke's width before `curve`, set by fit_to_pad
    std::vector<eg::Vector2> point_positions;  // every point since the last erase, all strokes
    eg::WeakHandle<eg::Line2D> line;           // the active line
    bool mouse_pressed = false;
    bool touch_pressed = false;                // some finger is down on the pad

    Draw_Area2D();

    // Every pointer event that reaches the area: the touch path, then the mouse path.
    void touch_draw(const eg::Ref<eg::InputEvent>& event);
    void mouse_draw(const eg::Ref<eg::InputEvent>& event);
    // Append the event's position to point_positions and to the active line.
    void record_draw_vectors(const eg::Ref<eg::InputEvent>& drag_event);
    void record_mouse_draw_vectors(const eg::Ref<eg::InputEvent>& mouse_position_event);
    // Finishes the active line and, if it got points, starts a new one.
    void create_new_line();
    // Finishes `finished`: drawn below the active line, no more processing.
    void line_update(eg::Line2D* finished);
    // A new active line under the collision shape; null when the shape is missing.
    eg::Line2D* line_instantiate();
    // The line that finger `index` draws into; null when that finger is not down on the pad.
    eg::Line2D* get_finger_line(int index) const;
    // Erases every stroke and leaves one new, empty active line; nothing when nothing was drawn.
    void clear_draw_data();

    // The stroke colour: a deep violet that stands out from the pad's blue and pink lines.
    static eg::Color line_color() { return eg::Color(0.36f, 0.18f, 0.62f, 1.0f); }
    // Sizes the pen to the pad as now laid out, and lays the stroke picture over it.
    void fit_to_pad();
    // The picture of the finished strokes; null when the shape is missing.
    Stroke_Picture* get_picture() const { return picture_.get(); }

    // "collision_shape_2d"; null when the scene lacks it.
    eg::CollisionShape2D* get_collision_shape() const;
    // The lines under the collision shape, finished and active, in order.
    std::vector<eg::Line2D*> get_lines() const;

    void _ready() override;

    // Scene-file form of `curve`: [offset, factor] pairs.
    eg::Array get_curve_array() const;
    void set_curve_array(const eg::Array& points);

private:
    // The fingers down on the pad and the line each draws into: the first finger down draws
    // into the active line, each further finger (a second hand, a palm) into a line of its
    // own, so that no two fingers' points join into one zig-zag.
    std::map<int, eg::WeakHandle<eg::Line2D>> finger_lines_;
    eg::WeakHandle<Stroke_Picture> picture_;

    void on_input_event(eg::Viewport* viewport, eg::Ref<eg::InputEvent> event, int shape_index);
    void add_point(eg::Line2D* into, eg::Vector2 at);
    eg::Line2D* make_line();
    void finger_down(int index);
    void finger_up(int index);
    // The pad's paper on the canvas: the collision shape's rectangle, with room for a stroke's
    // width around it.
    eg::Rect2 paper_on_canvas() const;
    void apply_pen(eg::Line2D& l) const;
};

}  // namespace game
