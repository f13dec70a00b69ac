/*
 * Turns finger drags, or mouse events while debugging, into a unit direction. For each event
 * handle_input_event first tests the touch and places the knob relative to the ring;
 * player_to_joystick_controls then reads the direction from the knob and moves the whole stick
 * under the finger. The order matters, since moving the stick first would leave no distance to
 * measure. The joystick_visible flag tells whether the last test passed and is separate from
 * whether the node is shown.
 */
#include "world/joystick.hpp"

#include <algorithm>

#include "core/game_master.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input_event_mouse.hpp"
#include "engine/input/input_event_touch.hpp"
#include "engine/physics/circle_shape_2d.hpp"
#include "engine/physics/collision_shape_2d.hpp"
#include "engine/render/sprite_2d.hpp"
#include "engine/render/texture.hpp"
#include "world/world_services.hpp"

namespace game {

using eg::Vector2;

EG_REGISTER_CLASS(Joystick) {
    b.field("joystick_collision_radius", &Joystick::joystick_collision_radius).not_stored();
    b.field("input", &Joystick::input).not_stored();
    b.field("on_touched", &Joystick::on_touched).not_stored();
    b.field("joystick_visible", &Joystick::joystick_visible).not_stored();
    b.field("active_debug", &Joystick::active_debug).not_stored();
    b.field("is_disabled", &Joystick::is_disabled).not_stored();
    b.method("get_joystick_velocity", &Joystick::get_joystick_velocity);
    b.method("disable_joystick", &Joystick::disable_joystick);
    b.method("enable_joystick", &Joystick::enable_joystick);
}

eg::Sprite2D* Joystick::get_outer() const { return get_node_as<eg::Sprite2D>("outer_joystick"); }
eg::Sprite2D* Joystick::get_inner() const { return get_node_as<eg::Sprite2D>("outer_joystick/inner_joystick"); }

void Joystick::_ready() {
    auto* shape_node = get_node_as<eg::CollisionShape2D>("joystick_collision_shape");
    auto* circle = shape_node ? dynamic_cast<eg::CircleShape2D*>(shape_node->get_shape().get()) : nullptr;
    if (circle) {
        joystick_collision_radius = circle->get_radius();
    } else {
        // Without a circle r stays 0: the touch test never passes and the output stays (0, 0).
        eg::log_error("Joystick: the circle shape type was not recognised in the joystick's collision shape.");
    }
    // As big as the other controls on this screen: the picture, the touch test's reach and
    // the knob's travel all scale together.
    const GameMaster* gm = world_master(*this);
    const eg::Sprite2D* knob = get_inner();
    if (gm && knob && knob->get_texture()) {
        // Measured before set_scale below, so it is the knob's width at the size the scene gave
        // it.
        const float knob_pixels = knob->get_texture()->get_size().x * knob->get_global_transform().get_scale().x;
        const float size = size_for(gm->viewport_size, knob_pixels);
        set_scale(get_scale() * size);
        // The radius is kept in screen pixels, so it has to grow with the picture.
        joystick_collision_radius *= size;
    }
    hide();
}

// The larger of two factors wins. On a screen with a shorter side of 300 the first is 300 / 375 =
// 0.8; a knob 50 pixels wide needs 44 / 50 = 0.88, so 0.88 is used. A view without area gives 1.
float Joystick::size_for(eg::Vector2 view, float knob_pixels) {
    const float shorter = std::min(view.x, view.y);
    if (shorter <= 0.0f) return 1.0f;
    const float least = knob_pixels > 0.0f ? LEAST_KNOB_PIXELS / knob_pixels : 0.0f;
    return std::max(shorter / REFERENCE_SHORTER_SIDE, least);
}

Vector2 Joystick::ring_screen_centre() const {
    const eg::Node2D* ring = get_outer();
    const eg::Node2D* origin = ring ? ring : this;
    return origin->get_global_transform_with_canvas().origin;
}

void Joystick::place_knob(Vector2 screen_point) {
    eg::Sprite2D* ring = get_outer();
    eg::Sprite2D* knob = get_inner();
    if (!ring || !knob) return;
    Vector2 local = ring->get_global_transform_with_canvas().affine_inverse().xform(screen_point);
    // r / 5 of the stick's own size: r is in screen pixels, the knob in the scaled ring's.
    const float size = get_scale().x > 0.0f ? get_scale().x : 1.0f;
    // With r = 100 at scale 2 the limit is 100 / 2 / 5 = 10 ring units, which the stick's scale
    // draws as 20 pixels, again r / 5. Shorter offsets are kept as they are.
    const float limit = static_cast<float>(joystick_collision_radius / size / INNER_JOYSTICK_RADIUS_LIMIT);
    knob->set_position(local.limit_length(limit));
}

void Joystick::handle_input_event(const eg::Ref<eg::InputEvent>& event) {
    if (!event) return;
    const auto* drag = dynamic_cast<const eg::InputEventScreenDrag*>(event.get());
    const auto* pointer = dynamic_cast<const eg::InputEventMouse*>(event.get());
    // The comparisons below are strict, so with r = 0 even a touch exactly on the centre fails.
    const double threshold = joystick_collision_radius * JOYSTICK_RADIUS_TOUCH_THRESHOLD;

    // Touch test.
    if (drag) {
        on_touched = ring_screen_centre().distance_to(drag->position) < threshold;
        joystick_visible = on_touched;
    } else if (pointer && active_debug) {
        on_touched = ring_screen_centre().distance_to(pointer->position) < threshold;
        joystick_visible = on_touched;
    }
    if (pointer && active_debug) {
        set_visible(joystick_visible);
    } else {
        // A drag hides the stick here too; player_to_joystick_controls shows it again unless the
        // stick is disabled. The knob returns to the centre so that a failed touch test leaves no
        // old offset behind.
        hide();
        if (eg::Sprite2D* knob = get_inner()) knob->set_position(Vector2());
    }

    // Knob placement.
    if (!joystick_visible) return;
    if (drag) place_knob(drag->position);
    else if (pointer) place_knob(pointer->position);
    else place_knob(ring_screen_centre());
}

// If a finger comes down at (100, 200) and drags to (103, 204), with the ring at the stick's
// origin and unrotated, the offset (3, 4) gives (0.6, 0.8). The stick then stands at (103, 204)
// for the next drag.
Vector2 Joystick::player_to_joystick_controls(const eg::Ref<eg::InputEvent>& event, bool debug) {
    const auto* drag = event ? dynamic_cast<const eg::InputEventScreenDrag*>(event.get()) : nullptr;
    if (drag && !is_disabled) {
        // The output was measured from the ring where it stood; now the joystick jumps under
        // the finger, so the next drag is measured from this one.
        input = get_joystick_velocity();
        // Event positions are in screen pixels, so the canvas transform is undone to get the world
        // position.
        set_global_position(get_canvas_transform().affine_inverse().xform(drag->position));
        show();
        return input;
    }
    const auto* touch = event ? dynamic_cast<const eg::InputEventScreenTouch*>(event.get()) : nullptr;
    if (touch && touch->pressed && !touch->canceled) {
        // A new finger: its first drag steers from where it came down, not from where the
        // last gesture ended. The joystick stays hidden until that drag.
        set_global_position(get_canvas_transform().affine_inverse().xform(touch->position));
    }
    if (debug) {
        // handle_input_event has already run for this event, so its mouse handling starts with the
        // next one.
        active_debug = true;
        input = mouse_debug_for_touch_joystick(event, true);
        return input;
    }
    // The member input is left as it was here; only the returned value says that there is no
    // direction.
    return {};
}

Vector2 Joystick::get_joystick_velocity() const {
    const eg::Sprite2D* knob = get_inner();
    // Tests the flag, not the node's visibility, because during a drag the node is still hidden
    // when this is read.
    if (!joystick_visible || !knob) return {};
    return knob->get_position().normalized();
}

void Joystick::disable_joystick() {
    hide();
    // Stopping the processing is not enough: player_to_joystick_controls is called from outside
    // and checks this flag for drags.
    is_disabled = true;
    set_process_mode(eg::ProcessMode::Disabled);
}

void Joystick::enable_joystick() {
    // The stick is not shown here; the next accepted drag does that.
    set_process_mode(eg::ProcessMode::Inherit);
    is_disabled = false;
}

Vector2 Joystick::mouse_debug_for_touch_joystick(const eg::Ref<eg::InputEvent>& event, bool debug) {
    // Other events give (0, 0), which the caller also stores in input.
    if (!event || !dynamic_cast<const eg::InputEventMouse*>(event.get())) return {};
    eg::log_warning("debug");
    if (!debug) {
        eg::log_warning("debug");
        disable_joystick();
    }
    return get_joystick_velocity();
}

}  // namespace game
