// Agent: the element character the child walks through the garden. One class for all four
// characters; each character's scene brings its pictures, camera, collision shape and home
// ambience. Steered by the joystick or the keyboard; moves on every physics step.
//
// Input order: the agent takes each unhandled event and hands it to its joystick's own
// handling first, then reads the joystick's output for that same event, so the joystick
// always sees an event before the agent (the joystick takes no events of its own).
#pragma once

#include <string>

#include "engine/core/handle.hpp"
#include "engine/physics/character_body_2d.hpp"

namespace eg {
class AnimatedSprite2D;
class AudioStreamPlayer;
class Camera2D;
}  // namespace eg

namespace game {

class Backpack;
class Joystick;

class Agent : public eg::CharacterBody2D {
    EG_CLASS(Agent, eg::CharacterBody2D)
public:
    // Speed limit while walking, world units per second.
    static constexpr double MAX_SPEED = 140.0;
    // The looping footsteps.
    static constexpr const char* FOOTSTEP_SOUND = "assets/Audio/Effects/step-forward.ogg";

    double speed_modifier = 1.5;           // run factor and acceleration factor
    double acceleration = 10.0;
    double dampen_velocity_change = 30.0;  // multiplies the step time in the acceleration
    double active_speed = 10.0;            // the current speed limit, units per second
    int64_t gravity = 1;                   // the project's default 2D gravity, divides the acceleration
    eg::Vector2 input;                     // the steering direction
    bool animated_sprite_present = false;
    bool is_dragging = false;
    bool is_touching = false;
    // Path from the agent to its home-ambience player (set by the character's scene).
    std::string vibe_audio_player = "vibe_audio_player";

    // Loads the looping Ogg sound at `path` into the ambience player and starts it.
    void set_player_vibe_stream(const std::string& path);
    // The keyboard direction from the held "ui_*" actions, length 1 or (0, 0).
    eg::Vector2 keyboard_vector() const;

    // The nodes of the character's scene; null when missing.
    eg::AnimatedSprite2D* get_sprite() const;
    eg::Camera2D* get_camera() const;
    Joystick* get_joystick() const;
    Backpack* get_backpack() const;
    eg::AudioStreamPlayer* get_vibe_player() const;
    // The footstep player, once made; null before the first change of animation.
    eg::AudioStreamPlayer* get_walk_audio() const { return walk_ogg_audio_.get(); }

    // Footsteps follow the sprite's animation ("walk" 1.0, "run" 1.6, "idle" stops them).
    void on_animation_changed();

    void _ready() override;
    void _unhandled_input(const eg::Ref<eg::InputEvent>& event) override;
    void _physics_process(double delta_seconds) override;

protected:
    void on_enter_tree() override;

private:
    eg::WeakHandle<eg::AudioStreamPlayer> walk_ogg_audio_;
    bool gravity_read_ = false;

    // The overlap rule between a touch on the backpack and the joystick.
    void apply_overlap_rule(const eg::InputEvent& event);
};

}  // namespace game
