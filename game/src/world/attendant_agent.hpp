// Attendant_Agent: the dove that keeps the child company. On its own it hovers and explores
// a box of the garden in turn, turning back near the box's edges; when the agent comes into
// its detection area it flies to a point just above the agent and follows it.
//
// The state timer of the dove's scene repeats: a dove released from following picks its
// hover-and-explore cycle up again at the next timeout instead of hovering for ever.
#pragma once

#include <random>

#include "engine/core/handle.hpp"
#include "engine/physics/character_body_2d.hpp"

namespace eg {
class AnimatedSprite2D;
class Area2D;
class AudioStreamPlayer2D;
class Timer;
}  // namespace eg

namespace game {

class Agent;

class Attendant_Agent : public eg::CharacterBody2D {
    EG_CLASS(Attendant_Agent, eg::CharacterBody2D)
public:
    enum class ATTENDANT_STATE { IDLE, EXPLORE, FOLLOW };

    // The wing flaps.
    static constexpr const char* FLAP_SOUND = "assets/Audio/Effects/bird_flapping.ogg";
    // Distance from a line of the box at which the dove turns back, world units.
    static constexpr double BOUNDARY_BAND = 120.0;
    // The follow target's offset from the agent, world units.
    static constexpr eg::Vector2 FOLLOW_OFFSET{-10.0f, -65.0f};

    ATTENDANT_STATE current_state = ATTENDANT_STATE::IDLE;
    eg::WeakHandle<Agent> agent_player;
    bool body_entered = false;
    bool initial_contact = false;
    double friction = 20.0;
    double speed = 30.0;
    double idle_time = 2.0;
    double explore_time = 7.0;
    eg::Vector2 movement_direction;
    eg::Vector2 previous_position;
    // The exploring box, world units; the scene sets it to the garden's (these are the garden's).
    double top_boundary = -456.0;
    double right_boundary = 1072.0;
    double bottom_boundary = 1240.0;
    double left_boundary = -584.0;
    double radius = 50.0;
    double circle_speed = 2.0;
    double angle = 0.0;
    eg::Vector2 circle_center;

    // The state change of each timeout: IDLE -> EXPLORE (7 s), EXPLORE -> IDLE (2 s); FOLLOW stays.
    void change_state();
    // The area's handlers: an Agent entering is followed, leaving sends the dove to IDLE.
    void on_body_entered(eg::Node* body);
    void on_body_exited(eg::Node* body);
    // Draws a new exploring direction, each component from -1, 0 and 1.
    void new_direction();
    // Turns the dove back when it is within the band of a line of the box (top, right,
    // bottom, left: the first one found decides).
    void boundary_check();
    // One step toward the point above the agent (position set directly).
    void follow_step();
    // One step across the line to a point of the circle round circle_center.
    void circling_step(double delta_seconds);

    // The scene's nodes; null when missing.
    eg::AnimatedSprite2D* get_sprite() const;
    eg::Area2D* get_detection_area() const;
    eg::Timer* get_timer() const;
    eg::AudioStreamPlayer2D* get_flap_audio() const { return attendant_ogg_audio_.get(); }

    void _ready() override;
    void _physics_process(double delta_seconds) override;

private:
    eg::WeakHandle<eg::AudioStreamPlayer2D> attendant_ogg_audio_;
    std::mt19937 fallback_random_{20240611u};
    double step_seconds_ = 1.0 / 60.0;

    int draw_unit();
    void start_flying();
    void start_hovering();
    void face_by(float x);
};

}  // namespace game
