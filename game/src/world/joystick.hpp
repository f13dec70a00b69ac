// Joystick: the on-screen stick of "Agent_UI/Joystick". It has no fixed home: every drag
// moves it under the finger, and its output is the unit direction of the finger's latest
// movement; a new finger's first drag is measured from where it came down. The agent
// forwards each unhandled event to handle_input_event, then reads
// player_to_joystick_controls for that same event.
#pragma once

#include "engine/core/math.hpp"
#include "engine/render/node_2d.hpp"

namespace eg {
class InputEvent;
class Sprite2D;
}  // namespace eg

namespace game {

class Joystick : public eg::Node2D {
    EG_CLASS(Joystick, eg::Node2D)
public:
    // The knob is drawn at most r / INNER_JOYSTICK_RADIUS_LIMIT from the ring's centre.
    static constexpr int INNER_JOYSTICK_RADIUS_LIMIT = 5;
    // A drag counts when it lies closer than r × this to the ring's centre.
    static constexpr double JOYSTICK_RADIUS_TOUCH_THRESHOLD = 7.0;

    // The stick is drawn this size on a screen whose shorter side is this long, and scaled
    // with the shorter side elsewhere (its knob never below a fingertip's 44 px).
    static constexpr float REFERENCE_SHORTER_SIDE = 375.0f;
    static constexpr float LEAST_KNOB_PIXELS = 44.0f;

    double joystick_collision_radius = 0.0;  // r, screen pixels, read at setup (and scaled with the stick)
    eg::Vector2 input;                        // the last output
    bool on_touched = false;
    bool joystick_visible = false;
    bool active_debug = false;
    bool is_disabled = false;  // written by the agent's overlap rule

    // The joystick's own handling of one unhandled event: the touch test and the knob.
    // Runs before player_to_joystick_controls for the same event.
    void handle_input_event(const eg::Ref<eg::InputEvent>& event);
    // The direction for the agent: for a drag while not disabled, moves the joystick under the
    // finger, shows it and returns the knob's unit direction; (0, 0) for other events. A touch
    // press moves the (hidden) joystick under the new finger, so its first drag steers from there.
    eg::Vector2 player_to_joystick_controls(const eg::Ref<eg::InputEvent>& event, bool debug = false);
    // The knob's unit direction while the joystick is live, else (0, 0).
    eg::Vector2 get_joystick_velocity() const;
    // Hides the joystick, sets is_disabled and stops all its processing.
    void disable_joystick();
    // Processing as its parent again; clears is_disabled.
    void enable_joystick();
    // The mouse path used while debugging on a desktop: logs "debug" and returns the output.
    eg::Vector2 mouse_debug_for_touch_joystick(const eg::Ref<eg::InputEvent>& event, bool debug = false);

    // The ring ("outer_joystick") and knob ("outer_joystick/inner_joystick"); null when missing.
    eg::Sprite2D* get_outer() const;
    eg::Sprite2D* get_inner() const;

    void _ready() override;

    // The stick's size for a screen of `view` pixels with a knob drawn `knob_pixels` wide at scale 1.
    static float size_for(eg::Vector2 view, float knob_pixels);

private:
    // The ring's centre in screen pixels.
    eg::Vector2 ring_screen_centre() const;
    // Puts the knob under `screen_point`, no farther than r / 5 from the ring's centre.
    void place_knob(eg::Vector2 screen_point);
};

}  // namespace game
