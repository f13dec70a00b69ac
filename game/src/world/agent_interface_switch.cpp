/*
 * Switches between an "off" and an "on" animation as an Agent enters and leaves an area, and
 * speeds the "on" animation up while it charges. The area's signals lead to change_state, which
 * sets the state and restarts the charge; _process then raises the charge each frame and uses it
 * directly as the animation's speed. Without the area node nothing here calls change_state.
 */
#include "world/agent_interface_switch.hpp"

#include "engine/physics/area_2d.hpp"
#include "engine/render/animated_sprite_2d.hpp"
#include "world/agent.hpp"

namespace game {

EG_REGISTER_CLASS(Agent_Interface_Switch) {
    b.field("current_state", &Agent_Interface_Switch::current_state).not_stored();
    b.field("charge_amount", &Agent_Interface_Switch::charge_amount).not_stored();
    b.method("on_agent_entered", &Agent_Interface_Switch::on_agent_entered);
    b.method("on_agent_exited", &Agent_Interface_Switch::on_agent_exited);
}

eg::Area2D* Agent_Interface_Switch::get_area() const { return get_node_as<eg::Area2D>("activation_area_2d"); }
eg::AnimatedSprite2D* Agent_Interface_Switch::get_sprite() const { return get_node_as<eg::AnimatedSprite2D>("animated_sprite_2d"); }

void Agent_Interface_Switch::_ready() {
    // The activation area reports bodies arriving and leaving; they stand for "agent_entered"
    // and "agent_exited".
    if (eg::Area2D* area = get_area()) {
        area->body_entered.connect(this, &Agent_Interface_Switch::on_agent_entered);
        area->body_exited.connect(this, &Agent_Interface_Switch::on_agent_exited);
    }
    set_process(true);
}

void Agent_Interface_Switch::on_agent_entered(eg::Node* body) {
    // Other bodies that touch the area are ignored.
    if (dynamic_cast<Agent*>(body)) change_state(on);
}

void Agent_Interface_Switch::on_agent_exited(eg::Node* body) {
    if (dynamic_cast<Agent*>(body)) change_state(off);
}

void Agent_Interface_Switch::change_state(State state) {
    current_state = state;
    eg::AnimatedSprite2D* sprite = get_sprite();
    // Undoes the speed the charge had reached, so that "off" plays at normal pace and "on" starts
    // from it.
    if (sprite) sprite->set_speed_scale(1.0);
    if (state == off) {
        if (sprite) sprite->play("off");
        return;
    }
    charge_amount = MIN_CHARGE;
    if (sprite) sprite->play("on");
}

void Agent_Interface_Switch::_process(double delta_seconds) {
    // The limit is tested before adding, so the last step may end slightly above it: 3.99 plus a
    // frame of 0.02 s gives 4.01, and charging stops there.
    if (current_state != on || charge_amount >= MAX_CHARGE) return;
    charge_amount += delta_seconds * CHARGE_RATE;
    if (eg::AnimatedSprite2D* sprite = get_sprite()) sprite->set_speed_scale(charge_amount);
}

}  // namespace game
