// A body moved by code: move_and_slide advances it by its velocity over the physics step and
// slides it along static bodies, other character bodies and solid tile cells. It applies no
// gravity of its own; the game decides every velocity.
#pragma once

#include <optional>
#include <vector>

#include "engine/physics/collision_object_2d.hpp"
#include "engine/physics/kinematic_collision_2d.hpp"

namespace eg {

class CharacterBody2D : public CollisionObject2D {
    EG_CLASS(CharacterBody2D, CollisionObject2D)
public:
    // Grounded classifies contacts as floor, wall or ceiling by `up_direction`; Floating (the
    // default, for a world seen from above) counts every contact as a wall.
    enum class MotionMode { Grounded, Floating };

    // Moved by code; other character bodies stop at it too.
    Kind get_collision_kind() const override { return Kind::Character; }

    // --- Motion ---

    // Pixels per second.
    Vector2 get_velocity() const { return velocity_; }
    void set_velocity(Vector2 velocity) { velocity_ = velocity; }
    // Moves by velocity × the physics step's time (1/60 s by default), sliding along what it
    // meets, up to `max_slides` times; the velocity loses its part into each surface met.
    // First pushes the body out of anything it overlaps. True when it met something. Outside a
    // tree, or without a physics server, it moves freely.
    bool move_and_slide();
    // Moves by `motion` pixels and stops at the first contact (no sliding), which it returns;
    // nullopt when the whole motion was free.
    std::optional<KinematicCollision2D> move_and_collide(Vector2 motion);

    // --- Settings ---

    // How contacts are classified (default Floating).
    MotionMode get_motion_mode() const { return motion_mode_; }
    void set_motion_mode(MotionMode mode) { motion_mode_ = mode; }
    // Slides per move (default 4, at least 1).
    int get_max_slides() const { return max_slides_; }
    void set_max_slides(int slides);
    // Gap kept between the body and what it touches, pixels (default 0.08, at least 0.001).
    float get_safe_margin() const { return safe_margin_; }
    void set_safe_margin(float margin);
    // Unit "up" for Grounded mode (default up the screen).
    Vector2 get_up_direction() const { return up_direction_; }
    void set_up_direction(Vector2 up);
    // Steepest floor in Grounded mode, radians (default 45°).
    float get_floor_max_angle() const { return floor_max_angle_; }
    void set_floor_max_angle(float radians) { floor_max_angle_ = radians; }

    // --- Results of the last move ---

    // Contacts of the last move_and_slide, in order.
    int get_slide_collision_count() const { return static_cast<int>(collisions_.size()); }
    // The contact at `index`; nullopt (error logged) when out of range.
    std::optional<KinematicCollision2D> get_slide_collision(int index) const;
    // The last contact of the last move; nullopt when it met nothing.
    std::optional<KinematicCollision2D> get_last_slide_collision() const;
    // What the last move_and_slide met: floor and ceiling only in Grounded mode.
    bool is_on_floor() const { return on_floor_; }
    bool is_on_wall() const { return on_wall_; }
    bool is_on_ceiling() const { return on_ceiling_; }
    // Normal of the last wall / floor met (zero when none).
    Vector2 get_wall_normal() const { return wall_normal_; }
    Vector2 get_floor_normal() const { return floor_normal_; }
    // Displacement of the last move, pixels, and that divided by the step time.
    Vector2 get_position_delta() const { return position_delta_; }
    Vector2 get_real_velocity() const { return real_velocity_; }

private:
    Vector2 velocity_;
    MotionMode motion_mode_ = MotionMode::Floating;
    int max_slides_ = 4;
    float safe_margin_ = 0.08f;
    Vector2 up_direction_{0.0f, -1.0f};
    float floor_max_angle_ = 0.785398163f;

    std::vector<KinematicCollision2D> collisions_;
    bool on_floor_ = false;
    bool on_wall_ = false;
    bool on_ceiling_ = false;
    Vector2 wall_normal_;
    Vector2 floor_normal_;
    Vector2 position_delta_;
    Vector2 real_velocity_;

    void classify(const KinematicCollision2D& c);
};

}  // namespace eg
