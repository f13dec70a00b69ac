/*
 * Turns touch and mouse events into lines and finished lines into one picture. Each event passes
 * through touch_draw and mouse_draw, which pick out their own kinds; positions reach a line
 * through add_point, and a release leads to line_update, which bakes the line and hides it. `line`
 * is the active line, shared by the mouse and the first finger, while finger_lines_ records which
 * finger draws where. Baked lines stay as hidden children of the collision shape until
 * clear_draw_data removes them.
 */
#include "lessons/draw_area_2d.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/class_db.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input_event_mouse.hpp"
#include "engine/input/input_event_touch.hpp"
#include "engine/physics/collision_shape_2d.hpp"
#include "engine/physics/rectangle_shape_2d.hpp"
#include "engine/render/line_2d.hpp"
#include "lessons/stroke_picture.hpp"

namespace game {

EG_REGISTER_CLASS(Draw_Area2D) {
    b.property("curve", &Draw_Area2D::get_curve_array, &Draw_Area2D::set_curve_array);
    b.field("mouse_pressed", &Draw_Area2D::mouse_pressed).not_stored();
    b.field("touch_pressed", &Draw_Area2D::touch_pressed).not_stored();
    b.method("clear_draw_data", &Draw_Area2D::clear_draw_data);
    b.method("create_new_line", &Draw_Area2D::create_new_line);
}

namespace {
// The input layer makes mouse events of touches and touches of the mouse; a stroke is read
// from the events its own device made, so that no point is recorded twice.
bool is_echo_of_other_device(const eg::InputEvent& event) { return event.device == eg::InputEvent::EMULATED_DEVICE; }
}  // namespace

Draw_Area2D::Draw_Area2D() { set_pickable(true); }

eg::CollisionShape2D* Draw_Area2D::get_collision_shape() const { return get_node_as<eg::CollisionShape2D>("collision_shape_2d"); }

// Leaves out lines already queued for deletion, which are still children of the shape for a while
// after an erase.
std::vector<eg::Line2D*> Draw_Area2D::get_lines() const {
    std::vector<eg::Line2D*> out;
    if (eg::CollisionShape2D* shape = get_collision_shape())
        for (Node* child : shape->get_children())
            if (auto* l = dynamic_cast<eg::Line2D*>(child); l && !l->is_queued_for_deletion()) out.push_back(l);
    return out;
}

void Draw_Area2D::_ready() {
    input_event.connect(this, &Draw_Area2D::on_input_event);
    if (!get_collision_shape()) {
        eg::log_error("Draw_Area2D '" + get_name() + "': no \"collision_shape_2d\"; nothing can be drawn.");
    } else {
        // The picture is a child of the area, not of the collision shape, so get_lines does not go
        // through it.
        Stroke_Picture& picture = add_new_child<Stroke_Picture>("strokes_picture");
        picture.set_z_index(FINISHED_Z);
        picture_ = eg::WeakHandle<Stroke_Picture>(&picture);
    }
    line_instantiate();
}

// Gives an empty rectangle when the shape is missing or not a rectangle; fit_to_pad takes that as
// a reason to change nothing.
eg::Rect2 Draw_Area2D::paper_on_canvas() const {
    eg::CollisionShape2D* shape = get_collision_shape();
    auto* rect = shape ? dynamic_cast<const eg::RectangleShape2D*>(shape->get_shape().get()) : nullptr;
    if (!rect) return {};
    const eg::Transform2D to_canvas = shape->get_global_transform();
    const eg::Vector2 half = rect->get_size() * 0.5f;
    // The bounds start inside out, so the first corner replaces both. All four corners are
    // transformed because a rotated pad can have its extremes at any of them.
    eg::Vector2 lo(1e30f, 1e30f), hi(-1e30f, -1e30f);
    for (eg::Vector2 corner : {eg::Vector2(-half.x, -half.y), eg::Vector2(half.x, -half.y), eg::Vector2(-half.x, half.y), half}) {
        const eg::Vector2 p = to_canvas.xform(corner);
        lo = eg::Vector2(std::min(lo.x, p.x), std::min(lo.y, p.y));
        hi = eg::Vector2(std::max(hi.x, p.x), std::max(hi.y, p.y));
    }
    float widest = 1.0f;
    for (eg::Vector2 p : curve.points) widest = std::max(widest, p.y);
    // Half of the widest stroke plus 2 pixels: a width of 3 with no curve factor above 1 gives 3.5
    // on each side.
    const float room = line_width * widest * 0.5f + 2.0f;
    return eg::Rect2(lo - eg::Vector2(room, room), hi - lo + eg::Vector2(room, room) * 2.0f);
}

void Draw_Area2D::fit_to_pad() {
    const eg::Rect2 paper = paper_on_canvas();
    if (paper.size.x <= 0.0f || paper.size.y <= 0.0f) return;
    // Doubling, rounding and halving sets the width in half-pixel steps: a shorter side of 760
    // gives 7.6, rounded to 7.5. Below LINE_WIDTH the constant wins.
    line_width = std::max(LINE_WIDTH, std::round(std::min(paper.size.x, paper.size.y) * WIDTH_PER_PAD_SIDE * 2.0f) * 0.5f);
    for (eg::Line2D* l : get_lines()) apply_pen(*l);
    // The paper is measured again because its margin depends on the line_width just set.
    if (Stroke_Picture* picture = picture_.get()) picture->cover(paper_on_canvas());
}

void Draw_Area2D::on_input_event(eg::Viewport*, eg::Ref<eg::InputEvent> event, int) {
    if (!event) return;
    touch_draw(event);
    mouse_draw(event);
}

void Draw_Area2D::touch_draw(const eg::Ref<eg::InputEvent>& event) {
    if (is_echo_of_other_device(*event)) return;
    if (event->kind() == eg::InputEventKind::ScreenDrag && touch_pressed) record_draw_vectors(event);
    if (event->kind() != eg::InputEventKind::ScreenTouch) return;
    const int index = static_cast<const eg::InputEventScreenTouch&>(*event).index;
    if (event->is_pressed()) finger_down(index);
    else finger_up(index);
    // Taken from the map, so lifting one finger leaves it true while another still draws.
    touch_pressed = !finger_lines_.empty();
}

// Only a finger that finds the map empty gets the active line. If finger 0 lifts while finger 1
// draws, a finger 2 coming down gets a line of its own, and the new active line waits.
void Draw_Area2D::finger_down(int index) {
    if (finger_lines_.count(index)) return;  // its release was not seen: it goes on with its line
    if (finger_lines_.empty()) {
        if (!line.get()) line_instantiate();
        finger_lines_[index] = line;
    } else {
        finger_lines_[index] = eg::WeakHandle<eg::Line2D>(make_line());
    }
}

void Draw_Area2D::finger_up(int index) {
    auto it = finger_lines_.find(index);
    if (it == finger_lines_.end()) {
        // A finger that came down off the pad: it ends a stroke only when no finger draws.
        if (finger_lines_.empty()) create_new_line();
        return;
    }
    // Read before the erase, which invalidates the iterator.
    eg::Line2D* own = it->second.get();
    finger_lines_.erase(it);
    // The active line, or one that no longer exists, goes through create_new_line so that an
    // active line is ready again. Another finger's line is finished below without disturbing the
    // active one.
    if (!own || own == line.get()) {
        create_new_line();
        return;
    }
    line_update(own);
    if (own->get_point_count() == 0) {
        // A further finger that only tapped leaves no line behind.
        own->queue_free();
    }
}

eg::Line2D* Draw_Area2D::get_finger_line(int index) const {
    auto it = finger_lines_.find(index);
    return it == finger_lines_.end() ? nullptr : it->second.get();
}

void Draw_Area2D::mouse_draw(const eg::Ref<eg::InputEvent>& event) {
    if (is_echo_of_other_device(*event)) return;
    const eg::InputEventKind kind = event->kind();
    if (kind != eg::InputEventKind::MouseButton && kind != eg::InputEventKind::MouseMotion) return;
    // Runs before the flag changes: the press itself adds no point, while the release still adds
    // its position.
    if (mouse_pressed) record_mouse_draw_vectors(event);
    if (kind != eg::InputEventKind::MouseButton) return;
    if (event->is_pressed()) {
        mouse_pressed = true;
    } else {
        mouse_pressed = false;
        create_new_line();
    }
}

void Draw_Area2D::record_draw_vectors(const eg::Ref<eg::InputEvent>& drag_event) {
    auto* drag = dynamic_cast<const eg::InputEventScreenDrag*>(drag_event.get());
    // Only a finger that came down on the pad draws; each into its own line.
    auto it = drag ? finger_lines_.find(drag->index) : finger_lines_.end();
    if (it != finger_lines_.end()) add_point(it->second.get(), drag->position);
}

void Draw_Area2D::record_mouse_draw_vectors(const eg::Ref<eg::InputEvent>& mouse_position_event) {
    if (auto* mouse = dynamic_cast<const eg::InputEventMouse*>(mouse_position_event.get())) add_point(line.get(), mouse->position);
}

void Draw_Area2D::add_point(eg::Line2D* into, eg::Vector2 at) {
    // Recorded even when there is no line to draw into; clear_draw_data takes an empty list to
    // mean that nothing was drawn.
    point_positions.push_back(at);
    if (into) into->add_point(at);
}

void Draw_Area2D::create_new_line() {
    eg::Line2D* active = line.get();
    if (!active) {
        line_instantiate();
        return;
    }
    line_update(active);
    // A line without points stays the active one, so clicks that record nothing do not pile up
    // empty lines.
    if (active->get_point_count() > 0) line_instantiate();
}

void Draw_Area2D::line_update(eg::Line2D* finished) {
    if (!finished) return;
    finished->set_z_index(FINISHED_Z);
    finished->set_process(false);
    // Drawn once into the pad's picture: a frame then costs the same however much is drawn.
    Stroke_Picture* picture = picture_.get();
    // A hidden line has already been baked, so the visibility test keeps it from being drawn into
    // the picture twice.
    if (!picture || finished->get_point_count() == 0 || !finished->is_visible()) return;
    // Covers the case where a stroke ends before fit_to_pad has laid out the picture.
    if (!picture->get_texture()) picture->cover(paper_on_canvas());
    picture->bake(*finished);
    finished->set_visible(false);
}

void Draw_Area2D::apply_pen(eg::Line2D& l) const {
    l.set_width(line_width);
    // Round ends stay round on a wide pen: about one segment per 1.5 px of its widest half.
    float widest = 1.0f;
    for (eg::Vector2 p : curve.points) widest = std::max(widest, p.y);
    // A width of 3 at factor 1 asks for 1 and is raised to 4; a width of 30 gives 10; 16 is the
    // ceiling.
    l.set_round_precision(std::clamp(static_cast<int>(std::ceil(line_width * widest / 3.0f)), ROUND_PRECISION, 16));
}

eg::Line2D* Draw_Area2D::line_instantiate() {
    eg::Line2D* made = make_line();
    // `line` is replaced only on success; without a collision shape it keeps its old value.
    if (made) line = eg::WeakHandle<eg::Line2D>(made);
    return made;
}

eg::Line2D* Draw_Area2D::make_line() {
    eg::CollisionShape2D* shape = get_collision_shape();
    if (!shape) return nullptr;
    auto made = std::make_unique<eg::Line2D>();
    // The reference stays usable after the move below, because only ownership passes to the shape,
    // not the node's place in memory.
    eg::Line2D& l = *made;
    l.set_name("line");
    // Screen positions as the events bring them: the line stays put when the pad moves.
    l.set_as_top_level(true);
    apply_pen(l);
    l.set_width_curve(curve);
    l.set_default_color(line_color());
    l.set_joint_mode(eg::LineJointMode::Round);
    l.set_begin_cap_mode(eg::LineCapMode::Round);
    l.set_end_cap_mode(eg::LineCapMode::Round);
    l.set_z_index(ACTIVE_Z);
    shape->add_child(std::move(made));
    l.set_owner(shape);
    return &l;
}

void Draw_Area2D::clear_draw_data() {
    if (!line.get() || point_positions.empty()) return;
    point_positions.clear();
    // The old lines are queued before the new one is made; the other way round, the new active
    // line would be deleted with them.
    for (eg::Line2D* l : get_lines()) l->queue_free();
    if (Stroke_Picture* picture = picture_.get()) picture->clear();
    line_instantiate();
    // Fingers still down draw on into the new active line (the first of them) or lines of their own.
    std::vector<int> down;
    // The indices are copied out first because finger_down ignores a finger still in the map and
    // gives the active line only when the map is empty. The map is ordered, so the lowest index
    // gets that line.
    for (const auto& [index, own] : finger_lines_) down.push_back(index);
    finger_lines_.clear();
    for (int index : down) finger_down(index);
}

eg::Array Draw_Area2D::get_curve_array() const {
    eg::Array a;
    for (eg::Vector2 p : curve.points) a.push_back(p);
    return a;
}

void Draw_Area2D::set_curve_array(const eg::Array& points) {
    curve.points.clear();
    for (const eg::Variant& v : points) {
        // A point may be a two-element array or a vector; get_curve_array writes vectors, which
        // the second branch reads back.
        if (v.type() == eg::Variant::Type::Array && v.as_array().size() == 2)
            curve.points.emplace_back(static_cast<float>(v.as_array()[0].as_float()), static_cast<float>(v.as_array()[1].as_float()));
        else
            curve.points.push_back(v.as_vector2());
    }
    // Points may come in any order: offsets 1, 0, 0.5 are stored as 0, 0.5, 1, each with its own
    // factor.
    std::sort(curve.points.begin(), curve.points.end(), [](eg::Vector2 a, eg::Vector2 b) { return a.x < b.x; });
}

}  // namespace game
