/*
 * Moves a character by its velocity or by a given motion, stopping at obstacles. Both moves work
 * on a BodyMotion, a copy of the body's shapes that is first pushed out of overlaps and then cast
 * along the motion; the node's position is written once at the end. move_and_slide repeats the
 * cast along each surface it hits and records contacts, floor, wall and ceiling flags and normals,
 * which hold until its next call. move_and_collide stops at the first contact and leaves that
 * record and the velocity alone.
 */
#include "engine/physics/character_body_2d.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "body_motion.hpp"
#include "engine/core/class_db.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/physics_server_2d.hpp"

namespace eg {

EG_REGISTER_CLASS(CharacterBody2D) {
    b.property("velocity", &CharacterBody2D::get_velocity, &CharacterBody2D::set_velocity);
    b.property("motion_mode", &CharacterBody2D::get_motion_mode, &CharacterBody2D::set_motion_mode);
    b.property("max_slides", &CharacterBody2D::get_max_slides, &CharacterBody2D::set_max_slides);
    b.property("safe_margin", &CharacterBody2D::get_safe_margin, &CharacterBody2D::set_safe_margin);
    b.property("up_direction", &CharacterBody2D::get_up_direction, &CharacterBody2D::set_up_direction);
    b.property("floor_max_angle", &CharacterBody2D::get_floor_max_angle, &CharacterBody2D::set_floor_max_angle);
    b.method("move_and_slide", &CharacterBody2D::move_and_slide);
    b.method("get_slide_collision_count", &CharacterBody2D::get_slide_collision_count);
    b.method("is_on_floor", &CharacterBody2D::is_on_floor);
    b.method("is_on_wall", &CharacterBody2D::is_on_wall);
    b.method("is_on_ceiling", &CharacterBody2D::is_on_ceiling);
    b.method("get_real_velocity", &CharacterBody2D::get_real_velocity);
}

// The clamp keeps a dot product that rounding has pushed just past 1 from making acos return NaN.
float KinematicCollision2D::get_angle(Vector2 up) const {
    return std::acos(std::clamp(normal.dot(up.normalized()), -1.0f, 1.0f));
}

namespace {
bool finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// `v` without its part along the unit normal `n`.
Vector2 slide(Vector2 v, Vector2 n) { return v - n * v.dot(n); }
}  // namespace

// At least one pass, or move_and_slide would never move the body.
void CharacterBody2D::set_max_slides(int slides) { max_slides_ = std::max(slides, 1); }

void CharacterBody2D::set_safe_margin(float margin) { safe_margin_ = std::max(margin, 0.001f); }

// A refused vector leaves the old direction in place. The stored one has unit length because
// classify compares its dot products with a cosine.
void CharacterBody2D::set_up_direction(Vector2 up) {
    if (up.length_squared() <= 0.0f || !finite(up)) {
        log_error("set_up_direction: the direction must be a non-zero vector.");
        return;
    }
    up_direction_ = up.normalized();
}

// Index 0 is the first contact of the last move_and_slide.
std::optional<KinematicCollision2D> CharacterBody2D::get_slide_collision(int index) const {
    if (index < 0 || index >= get_slide_collision_count()) {
        log_error("get_slide_collision: index " + std::to_string(index) + " is out of range.");
        return std::nullopt;
    }
    return collisions_[static_cast<size_t>(index)];
}

std::optional<KinematicCollision2D> CharacterBody2D::get_last_slide_collision() const {
    if (collisions_.empty()) return std::nullopt;
    return collisions_.back();
}

// Flags add up over the contacts of one move, so a body can be on floor and wall at once; each
// stored normal is that of the latest contact of its kind.
void CharacterBody2D::classify(const KinematicCollision2D& c) {
    if (motion_mode_ == MotionMode::Floating) {
        on_wall_ = true;
        wall_normal_ = c.normal;
        return;
    }
    // The 0.01 is slack for rounding at the limit: for 45 degrees the bound is 0.707 - 0.01 =
    // 0.697, so slopes up to about 45.8 degrees still count as floor.
    const float limit = std::cos(floor_max_angle_) - 0.01f;
    if (c.normal.dot(up_direction_) >= limit) {
        on_floor_ = true;
        floor_normal_ = c.normal;
    } else if (c.normal.dot(-up_direction_) >= limit) {
        on_ceiling_ = true;
    } else {
        on_wall_ = true;
        wall_normal_ = c.normal;
    }
}

namespace {
// `travel` and `remainder` add up to the motion of this one cast, not of the whole move.
KinematicCollision2D make_collision(const BodyMotion::Contact& c, Vector2 travel, Vector2 remainder) {
    KinematicCollision2D k;
    k.position = c.point;
    k.normal = c.hit.normal;
    k.travel = travel;
    k.remainder = remainder;
    k.collider = c.obstacle.collider;
    k.collider_shape_index = c.obstacle.shape_index;
    k.is_tile_cell = c.obstacle.is_tile_cell;
    k.cell = c.obstacle.cell;
    return k;
}
}  // namespace

bool CharacterBody2D::move_and_slide() {
    collisions_.clear();
    on_floor_ = on_wall_ = on_ceiling_ = false;
    wall_normal_ = floor_normal_ = Vector2();
    PhysicsServer2D* server = get_physics_server();
    const double step = server ? server->get_step_seconds() : PhysicsServer2D::DEFAULT_STEP_SECONDS;
    if (!finite(velocity_)) {
        log_error("move_and_slide: the velocity of '" + get_name() + "' is not a finite vector; it is reset to zero.");
        velocity_ = Vector2();
    }
    const Vector2 start = get_global_position();
    Vector2 motion = velocity_ * static_cast<float>(step);
    if (!server) {
        set_global_position(start + motion);
        position_delta_ = motion;
        real_velocity_ = velocity_;
        return false;
    }

    BodyMotion body(*server, *this, safe_margin_);
    // The push out of overlaps counts in get_offset(), so it also shows up in the position delta
    // and the real velocity below.
    body.recover();
    const Vector2 wanted = motion;
    for (int i = 0; i < max_slides_; ++i) {
        // With no motion nothing is cast, so a body with zero velocity reports no floor even when
        // it stands on one.
        if (motion.length_squared() < 1e-12f) break;
        std::optional<BodyMotion::Contact> contact = body.cast(motion);
        if (!contact) {
            body.translate(motion);
            break;
        }
        // Example: motion (10, 10) meets a floor with normal (0, -1) at safe_time 0.4. Travel is
        // (4, 4), the remainder (6, 6), and the slide leaves (6, 0) for the next pass.
        const Vector2 travel = motion * contact->safe_time;
        body.translate(travel);
        const Vector2 remainder = motion - travel;
        const Vector2 n = contact->hit.normal;
        KinematicCollision2D k = make_collision(*contact, travel, remainder);
        classify(k);
        collisions_.push_back(k);
        motion = slide(remainder, n);
        // Only a velocity heading into the surface loses its normal part; without the test, one
        // already pointing away, such as a jump, would be cancelled.
        if (velocity_.dot(n) < 0.0f) velocity_ = slide(velocity_, n);
        // Wedged in a corner: sliding on would turn the body back.
        if (motion.dot(wanted) <= 0.0f) break;
    }
    set_global_position(start + body.get_offset());
    position_delta_ = body.get_offset();
    // Measured from the distance covered, so it can differ from velocity_, which keeps what is
    // left after the slides.
    real_velocity_ = position_delta_ / static_cast<float>(step);
    return !collisions_.empty();
}

std::optional<KinematicCollision2D> CharacterBody2D::move_and_collide(Vector2 motion) {
    PhysicsServer2D* server = get_physics_server();
    const Vector2 start = get_global_position();
    if (!finite(motion)) {
        log_error("move_and_collide: the motion is not a finite vector.");
        return std::nullopt;
    }
    if (!server) {
        set_global_position(start + motion);
        return std::nullopt;
    }
    BodyMotion body(*server, *this, safe_margin_);
    // This push moves the node too but is not part of the reported travel.
    body.recover();
    std::optional<BodyMotion::Contact> contact = body.cast(motion);
    std::optional<KinematicCollision2D> out;
    if (!contact) {
        body.translate(motion);
    } else {
        const Vector2 travel = motion * contact->safe_time;
        body.translate(travel);
        out = make_collision(*contact, travel, motion - travel);
    }
    set_global_position(start + body.get_offset());
    return out;
}

}  // namespace eg
