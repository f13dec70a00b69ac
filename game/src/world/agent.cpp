/*
 * Steers and animates a walking character. Input events set the steering direction, from the
 * joystick or from the held keyboard actions, and each physics step turns that direction into
 * velocity, animation and facing. The steps' choice of animation in turn drives the footstep sound
 * through the sprite's animation_changed signal. Touch events also decide whether the backpack or
 * the joystick gives way when both are in use.
 */
#include "world/agent.hpp"

#include "core/game_master.hpp"
#include "engine/audio/audio_stream.hpp"
#include "engine/audio/audio_stream_player.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/input/input_event_key.hpp"
#include "engine/input/input_event_mouse.hpp"
#include "engine/input/input_event_touch.hpp"
#include "engine/physics/physics_server_2d.hpp"
#include "engine/render/animated_sprite_2d.hpp"
#include "engine/render/camera_2d.hpp"
#include "world/backpack.hpp"
#include "world/joystick.hpp"
#include "world/world_services.hpp"

namespace game {

using eg::Vector2;

EG_REGISTER_CLASS(Agent) {
    b.field("speed_modifier", &Agent::speed_modifier);
    b.field("acceleration", &Agent::acceleration);
    b.field("dampen_velocity_change", &Agent::dampen_velocity_change);
    b.field("active_speed", &Agent::active_speed).not_stored();
    b.field("input", &Agent::input).not_stored();
    b.field("animated_sprite_present", &Agent::animated_sprite_present).not_stored();
    b.field("is_dragging", &Agent::is_dragging).not_stored();
    b.field("is_touching", &Agent::is_touching).not_stored();
    b.field("vibe_audio_player", &Agent::vibe_audio_player);
    b.method("set_player_vibe_stream", &Agent::set_player_vibe_stream);
    b.method("on_animation_changed", &Agent::on_animation_changed);
}

eg::AnimatedSprite2D* Agent::get_sprite() const { return get_node_as<eg::AnimatedSprite2D>("agent_animation"); }
eg::Camera2D* Agent::get_camera() const { return get_node_as<eg::Camera2D>("agent_camera"); }
Joystick* Agent::get_joystick() const { return get_node_as<Joystick>("Agent_UI/Joystick"); }
Backpack* Agent::get_backpack() const { return get_node_as<Backpack>("Agent_UI/Backpack"); }
eg::AudioStreamPlayer* Agent::get_vibe_player() const { return get_node_as<eg::AudioStreamPlayer>(vibe_audio_player); }

void Agent::on_enter_tree() {
    CharacterBody2D::on_enter_tree();
    // Entering the tree again keeps the gravity read the first time.
    if (gravity_read_) return;
    gravity_read_ = true;
    // Gravity is a divisor in _physics_process, so it must not be zero; without a physics server
    // it keeps its earlier value.
    if (eg::PhysicsServer2D* server = eg::PhysicsServer2D::of(get_tree())) gravity = server->get_default_gravity();
    if (gravity < 1) gravity = 1;  // the server only keeps positive whole numbers; be safe anyway
}

void Agent::_ready() {
    eg::AnimatedSprite2D* sprite = get_sprite();
    // Decided once, here: _physics_process does nothing for an agent whose sprite had no frames at
    // this point.
    animated_sprite_present = sprite_has_frames(sprite);
    if (eg::AudioStreamPlayer* vibe = get_vibe_player(); vibe && vibe->get_stream()) {
        // The home ambience is a loop (the catalog's "vibe"); the mark lives on the sound.
        vibe->get_stream()->set_loop(true);
        vibe->set_volume_db(-30.0);
        vibe->play();
    }
    if (sprite) sprite->animation_changed.connect(this, &Agent::on_animation_changed);
    if (eg::Camera2D* camera = get_camera()) {
        GameMaster* gm = world_master(*this);
        const float height = gm ? gm->viewport_size.y : 0.0f;
        if (height > 0.0f) {
            // The zoom grows with the viewport's height, as height / 209: 1045 pixels give 5.
            // Without a known height the camera keeps the zoom it has.
            const float zoom = (height / 95.0f) / 2.2f;
            camera->set_zoom(Vector2(zoom, zoom));
        }
    }
    set_process_unhandled_input(true);
    set_physics_process(true);
}

void Agent::set_player_vibe_stream(const std::string& path) {
    GameMaster* gm = world_master(*this);
    if (gm) gm->set_ogg_audio_loop(get_vibe_player(), path);
}

// Opposite keys cancel out, and normalising keeps a diagonal from being faster: right and down
// give about (0.71, 0.71), not (1, 1).
Vector2 Agent::keyboard_vector() const {
    auto held = [this](const char* action) { return is_action_held(*this, action) ? 1.0f : 0.0f; };
    Vector2 v(held("ui_right") - held("ui_left"), held("ui_down") - held("ui_up"));
    return v.normalized();
}

void Agent::_unhandled_input(const eg::Ref<eg::InputEvent>& event) {
    if (!event) return;
    // The input layer repeats each touch as a mouse event right after it; that echo would
    // wipe the direction the touch just gave.
    if (is_emulated_pointer_event(*event)) return;

    Joystick* joystick = get_joystick();
    // A joystick that cannot process is not given the event, but its output is still read below.
    if (joystick && joystick->can_process()) joystick->handle_input_event(event);
    input = joystick ? joystick->player_to_joystick_controls(event) : Vector2();

    const bool is_key = dynamic_cast<const eg::InputEventKey*>(event.get()) ||
                        dynamic_cast<const eg::InputEventAction*>(event.get());
    if (is_key) {
        // Replaces the joystick's answer for this event. The vector is rebuilt from the actions
        // held now, so releasing one of two keys leaves the other steering.
        input = keyboard_vector();
        return;
    }
    // Mouse events may steer through the joystick but leave the overlap flags and the backpack as
    // they are.
    if (dynamic_cast<const eg::InputEventMouse*>(event.get())) return;
    apply_overlap_rule(*event);
}

void Agent::apply_overlap_rule(const eg::InputEvent& event) {
    Backpack* backpack = get_backpack();
    if (const auto* drag = dynamic_cast<const eg::InputEventScreenDrag*>(&event)) {
        // Vectors compare x first: a drag to the left counts as no drag.
        const Vector2 v = drag->velocity;
        is_dragging = v.x > 0.0f || (v.x == 0.0f && v.y > 0.0f);
    } else if (dynamic_cast<const eg::InputEventScreenTouch*>(&event)) {
        // A touch elsewhere on the screen clears the flag unless the backpack's button is held at
        // that moment.
        is_touching = backpack && backpack->is_button_held();
    }
    // Each flag changes only with its own kind of event, so the latest drag is weighed against the
    // latest touch. Held backpack with a drag: the backpack ignores the pointer and the joystick
    // works. Held backpack without a drag: the joystick is disabled. Backpack not held: both work.
    bool joystick_disabled = false;
    eg::MouseFilter filter = eg::MouseFilter::Pass;
    if (is_dragging && is_touching) {
        filter = eg::MouseFilter::Ignore;
    } else if (!is_dragging && is_touching) {
        joystick_disabled = true;
    }
    if (Joystick* joystick = get_joystick()) joystick->is_disabled = joystick_disabled;
    if (backpack) backpack->set_pointer_handling(filter);
}

void Agent::_physics_process(double delta_seconds) {
    if (!animated_sprite_present) return;
    eg::AnimatedSprite2D* sprite = get_sprite();
    // With no direction the agent stops at once, without slowing down.
    if (input == Vector2()) {
        set_velocity(Vector2());
        sprite->play("idle");
    } else {
        // Walk: the limit is the one the previous moving step chose.
        if (sprite->get_animation() != "run") sprite->play("walk");
        // With the default fields, gravity 1 and 60 steps a second, this is 10 * 1.5 * (1/60 * 30)
        // / 1 = 7.5 units per second gained in each step at full input.
        const double gain = acceleration * speed_modifier * (delta_seconds * dampen_velocity_change) / static_cast<double>(gravity);
        Vector2 velocity = get_velocity() + input * static_cast<float>(gain);
        // The first moving step is held to the initial limit of 10; the choice below then allows
        // 140 walking or 1.5 * 140 = 210 running from the next step on.
        set_velocity(velocity.limit_length(static_cast<float>(active_speed)));
        // Run.
        if (is_action_held(*this, "ui_run")) {
            sprite->play("run");
            active_speed = speed_modifier * MAX_SPEED;
        } else {
            active_speed = MAX_SPEED;
            sprite->play("walk");
        }
        // Facing.
        if (is_action_held(*this, "ui_left") || input.x < 0.0f) sprite->set_flip_h(true);
        else if (is_action_held(*this, "ui_right") || input.x > 0.0f) sprite->set_flip_h(false);
    }
    // Also runs while standing still, with zero velocity.
    move_and_slide();
}

void Agent::on_animation_changed() {
    eg::AnimatedSprite2D* sprite = get_sprite();
    if (!sprite) return;
    // The handle is weak, so a player that has been destroyed reads as null and is made anew.
    eg::AudioStreamPlayer* steps = walk_ogg_audio_.get();
    if (!steps) {
        // The change that makes the player plays nothing; a failure is tried again next time.
        if (GameMaster* gm = world_master(*this))
            walk_ogg_audio_ = gm->get_unplayed_loop_ogg_stream(this, gm->load_audiostream(FOOTSTEP_SOUND), -20.0);
        return;
    }
    // An animation with any other name leaves the footsteps as they are.
    const std::string& name = sprite->get_animation();
    if (name == "walk") {
        steps->set_pitch_scale(1.0);
        steps->play();
    } else if (name == "idle") {
        steps->stop();
    } else if (name == "run") {
        steps->set_pitch_scale(1.6);
        steps->play();
    }
}

}  // namespace game
