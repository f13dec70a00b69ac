/*
 * Moves a flying attendant that wanders on its own and follows an Agent who comes near. A timer
 * alternates hovering and exploring through change_state, while the detection area's signals
 * switch to following and back. Each physics step acts on the current state: exploring moves by
 * velocity and turns back at the edges of a box, and following eases the position towards a point
 * beside the agent. Sprite and flapping sound change together in start_flying and start_hovering.
 */
#include "world/attendant_agent.hpp"

#include <cmath>
#include <numbers>

#include "core/game_master.hpp"
#include "engine/app/random_number_generator.hpp"
#include "engine/audio/audio_stream.hpp"
#include "engine/audio/audio_stream_player_2d.hpp"
#include "engine/core/timer.hpp"
#include "engine/physics/area_2d.hpp"
#include "engine/render/animated_sprite_2d.hpp"
#include "world/agent.hpp"
#include "world/world_services.hpp"

namespace game {

using eg::Vector2;

EG_REGISTER_CLASS(Attendant_Agent) {
    b.field("friction", &Attendant_Agent::friction).not_stored();
    b.field("speed", &Attendant_Agent::speed);
    b.field("idle_time", &Attendant_Agent::idle_time);
    b.field("explore_time", &Attendant_Agent::explore_time);
    b.field("movement_direction", &Attendant_Agent::movement_direction).not_stored();
    b.field("body_entered", &Attendant_Agent::body_entered).not_stored();
    b.field("initial_contact", &Attendant_Agent::initial_contact).not_stored();
    b.field("radius", &Attendant_Agent::radius);
    b.field("circle_speed", &Attendant_Agent::circle_speed);
    // The exploring box is the garden's, so its scene sets it.
    b.field("top_boundary", &Attendant_Agent::top_boundary);
    b.field("right_boundary", &Attendant_Agent::right_boundary);
    b.field("bottom_boundary", &Attendant_Agent::bottom_boundary);
    b.field("left_boundary", &Attendant_Agent::left_boundary);
    b.method("change_state", &Attendant_Agent::change_state);
    b.method("on_body_entered", &Attendant_Agent::on_body_entered);
    b.method("on_body_exited", &Attendant_Agent::on_body_exited);
}

eg::AnimatedSprite2D* Attendant_Agent::get_sprite() const { return get_node_as<eg::AnimatedSprite2D>("animated_sprite_2d"); }
eg::Area2D* Attendant_Agent::get_detection_area() const { return get_node_as<eg::Area2D>("detection_area_2d"); }
eg::Timer* Attendant_Agent::get_timer() const { return get_node_as<eg::Timer>("timer"); }

void Attendant_Agent::_ready() {
    eg::AnimatedSprite2D* sprite = get_sprite();
    if (sprite_has_frames(sprite)) {
        sprite->play("idle");
        if (GameMaster* gm = world_master(*this)) {
            attendant_ogg_audio_ = gm->get_unplayed_2d_loop_ogg_stream(this, gm->load_audiostream(FLAP_SOUND), -12.0, 250.0, 3.0);
            if (eg::AudioStreamPlayer2D* flaps = attendant_ogg_audio_.get()) flaps->play();
        }
        // Enters the cycle by hand, which also starts the timer with a chosen time; an attendant
        // without sprite frames skips this.
        change_state();
    }
    if (eg::Area2D* area = get_detection_area()) {
        area->body_entered.connect(this, &Attendant_Agent::on_body_entered);
        area->body_exited.connect(this, &Attendant_Agent::on_body_exited);
    }
    // The timer calls the same method as _ready, so each timeout moves the cycle on by one state.
    if (eg::Timer* timer = get_timer()) timer->timeout.connect(this, &Attendant_Agent::change_state);
    set_physics_process(true);
}

// Gives -1, 0 or 1, as both generators include their end points. The world's generator is
// preferred; the attendant's own is used only when there is none.
int Attendant_Agent::draw_unit() {
    if (eg::RandomNumberGenerator* rng = world_random(*this)) return static_cast<int>(rng->randi_range(-1, 1));
    return std::uniform_int_distribution<int>(-1, 1)(fallback_random_);
}

// Zero keeps the present facing, so a purely vertical move does not turn the sprite.
void Attendant_Agent::face_by(float x) {
    eg::AnimatedSprite2D* sprite = get_sprite();
    if (!sprite) return;
    if (x < 0.0f) sprite->set_flip_h(true);
    else if (x > 0.0f) sprite->set_flip_h(false);
}

void Attendant_Agent::start_flying() {
    if (eg::AnimatedSprite2D* sprite = get_sprite()) sprite->play("flying");
    // Only the pitch of the running loop changes, so the flapping goes on without a restart.
    if (eg::AudioStreamPlayer2D* flaps = attendant_ogg_audio_.get()) flaps->set_pitch_scale(1.2);
}

void Attendant_Agent::start_hovering() {
    if (eg::AnimatedSprite2D* sprite = get_sprite()) sprite->play("idle");
    if (eg::AudioStreamPlayer2D* flaps = attendant_ogg_audio_.get()) flaps->set_pitch_scale(1.0);
}

void Attendant_Agent::new_direction() {
    // Two separate statements fix the order of the draws; as arguments of one call their order
    // would be unspecified, and the same seed could give other directions.
    const int x = draw_unit();
    const int y = draw_unit();
    // The vector is not normalised: (1, 1) flies about 1.41 times as fast as (1, 0), and (0, 0),
    // one of nine outcomes, stays in place while the flying animation plays.
    movement_direction = Vector2(static_cast<float>(x), static_cast<float>(y));
    face_by(movement_direction.x);
}

void Attendant_Agent::change_state() {
    eg::Timer* timer = get_timer();
    switch (current_state) {
        case ATTENDANT_STATE::IDLE:
            start_flying();
            new_direction();
            current_state = ATTENDANT_STATE::EXPLORE;
            if (timer) timer->start(explore_time);
            break;
        case ATTENDANT_STATE::EXPLORE:
            start_hovering();
            current_state = ATTENDANT_STATE::IDLE;
            if (timer) timer->start(idle_time);
            break;
        // A timeout that arrives while following changes nothing; on_body_exited leads back to the
        // cycle.
        case ATTENDANT_STATE::FOLLOW:
            break;
    }
}

// Turns the attendant inwards when it is within the band on either side of an edge. The axis
// across the edge is fixed to point inwards and the other is drawn afresh, in every step spent in
// the band. Edges are tested in the order top, right, bottom, left and the first match wins, so in
// the top right corner the attendant is sent down, with a random sideways part.
void Attendant_Agent::boundary_check() {
    const Vector2 p = get_position();
    const double band = BOUNDARY_BAND;
    Vector2 direction;
    if (std::abs(p.y - top_boundary) <= band) {
        direction = Vector2(static_cast<float>(draw_unit()), 1.0f);
    } else if (std::abs(p.x - right_boundary) <= band) {
        direction = Vector2(-1.0f, static_cast<float>(draw_unit()));
    } else if (std::abs(p.y - bottom_boundary) <= band) {
        direction = Vector2(static_cast<float>(draw_unit()), -1.0f);
    } else if (std::abs(p.x - left_boundary) <= band) {
        direction = Vector2(1.0f, static_cast<float>(draw_unit()));
    } else {
        return;
    }
    movement_direction = direction;
    // Unlike face_by, a sideways part of zero also sets the facing, to unflipped.
    if (eg::AnimatedSprite2D* sprite = get_sprite()) sprite->set_flip_h(direction.x < 0.0f);
}

void Attendant_Agent::follow_step() {
    Agent* agent = agent_player.get();
    // With no agent to follow, the attendant holds its place.
    if (!agent) return;
    const Vector2 target = agent->get_position() + FOLLOW_OFFSET;
    if (!initial_contact) {
        // The slow approach covers a fiftieth of the remaining gap per step: 100 units away moves
        // 2, then 98 away moves 1.96. The share is per step, not per second, so the pace depends
        // on the physics rate.
        set_position(get_position() + (target - get_position()) / 50.0f);
        if (get_position().distance_to(target) <= 10.0f) {
            // Runs once, in the step that makes contact; the easing below then starts in that same
            // step.
            circling_step(step_seconds_);
            initial_contact = true;
        }
    }
    // With the friction of 10 set by on_body_entered, each step closes a tenth of the gap, five
    // times the share of the approach.
    if (initial_contact) set_position(get_position() + (target - get_position()) / static_cast<float>(friction));
}

void Attendant_Agent::circling_step(double delta_seconds) {
    // Wrapping at a full turn keeps the angle small however long it is advanced.
    angle = std::fmod(angle + circle_speed * delta_seconds, 2.0 * std::numbers::pi);
    const Vector2 point = circle_center + Vector2(static_cast<float>(radius * std::cos(angle)), static_cast<float>(radius * std::sin(angle)));
    const Vector2 d = (point - get_position()).normalized();
    // The velocity is at right angles to the direction of the point: (1, 0) becomes (0, 1). Its
    // size is the speed along a circle's rim, so radius 20 at 2 radians per second gives 40.
    set_velocity(Vector2(-d.y, d.x) * static_cast<float>(circle_speed * radius));
    move_and_slide();
}

void Attendant_Agent::_physics_process(double delta_seconds) {
    // Kept for follow_step, which takes no argument but passes the step time on to circling_step.
    step_seconds_ = delta_seconds;
    switch (current_state) {
        case ATTENDANT_STATE::IDLE:
            break;
        case ATTENDANT_STATE::EXPLORE:
            set_velocity(movement_direction * static_cast<float>(speed));
            // The velocity is already set, so a turn made here shows in the movement from the next
            // step on.
            boundary_check();
            move_and_slide();
            break;
        case ATTENDANT_STATE::FOLLOW: {
            follow_step();
            const Vector2 here = get_position();
            // Following sets the position directly, so the facing comes from the distance moved
            // since the last following step, not from the velocity.
            face_by(here.x - previous_position.x);
            previous_position = here;
            break;
        }
    }
}

void Attendant_Agent::on_body_entered(eg::Node* body) {
    auto* agent = dynamic_cast<Agent*>(body);
    if (!agent) return;
    agent_player = agent;
    body_entered = true;
    // Takes over from either state of the cycle; the timer is not stopped, and its timeouts fall
    // into the idle FOLLOW case of change_state.
    current_state = ATTENDANT_STATE::FOLLOW;
    friction = 10.0;
    start_flying();
}

void Attendant_Agent::on_body_exited(eg::Node* body) {
    if (!dynamic_cast<Agent*>(body)) return;
    agent_player.reset();
    body_entered = false;
    // Hovers where it is; the next timeout of the timer sends it exploring.
    current_state = ATTENDANT_STATE::IDLE;
    friction = 50.0;
    start_hovering();
}

}  // namespace game
