// Agent_Interface_Switch: a switch in the garden that lights up while the player agent stands
// on it and charges, speeding its "on" animation up from 1 to 4 times over about 3 seconds.
#pragma once

#include "engine/render/node_2d.hpp"

namespace eg {
class AnimatedSprite2D;
class Area2D;
}  // namespace eg

namespace game {

class Agent_Interface_Switch : public eg::Node2D {
    EG_CLASS(Agent_Interface_Switch, eg::Node2D)
public:
    enum State { off, on };

    static constexpr double CHARGE_RATE = 1.0;  // charge per second
    static constexpr double MAX_CHARGE = 4.0;
    static constexpr double MIN_CHARGE = 1.0;

    int current_state = off;
    double charge_amount = MIN_CHARGE;

    // The area's notifications: an Agent arriving switches on, an Agent leaving switches off.
    void on_agent_entered(eg::Node* body);
    void on_agent_exited(eg::Node* body);
    // Enters `state`: "off" plays, or the charge restarts at MIN_CHARGE and "on" plays.
    void change_state(State state);

    // The scene's nodes ("activation_area_2d", "animated_sprite_2d"); null when missing.
    eg::Area2D* get_area() const;
    eg::AnimatedSprite2D* get_sprite() const;

    void _ready() override;
    void _process(double delta_seconds) override;
};

}  // namespace game
