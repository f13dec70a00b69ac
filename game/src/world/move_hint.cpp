/*
 * Shows the walking hint and takes it down once the agent has gone far enough. _ready finds the
 * agent among the node's ancestors, builds the ring and finger sprites and stores the agent's
 * position. It sets showing_ last, and _process does nothing until then. Each frame then tests the
 * distance from start_, places the node beside the agent and moves the finger along its stroke.
 * The agent and the finger are held by weak handles, so each use checks them again.
 */
#include "world/move_hint.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/game_master.hpp"
#include "engine/core/class_db.hpp"
#include "engine/render/sprite_2d.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/resource_loader.hpp"
#include "world/agent.hpp"
#include "world/world_services.hpp"

namespace game {

EG_REGISTER_CLASS(Move_Hint) {}

Move_Hint::Move_Hint() { set_name("Move_Hint"); }

void Move_Hint::_ready() {
    GameMaster* gm = world_master(*this);
    eg::ResourceLoader* loader = world_loader(*this);
    // The agent is the owner of the screen layer that holds the hint.
    for (Node* up = get_parent(); up; up = up->get_parent()) {
        if (auto* agent = dynamic_cast<Agent*>(up)) {
            agent_ = eg::WeakHandle<eg::Node2D>(agent);
            break;
        }
    }
    // Leaving here keeps showing_ false, so _process would return at once even if it were called.
    if (!gm || !loader || !agent_) {
        hide();
        return;
    }
    const eg::Vector2 view = gm->viewport_size;
    view_ = view;
    follow_agent();
    // The shorter side sets every size: a 720 x 1280 view gives a ring 216 wide, a finger 118.8
    // wide and a reach of 75.6.
    const float ring_side = RING_SHARE * std::min(view.x, view.y);
    auto add_sprite = [&](const char* name, const char* path, float side, float alpha) -> eg::Sprite2D* {
        auto texture = loader->load_as<eg::Texture2D>(path);
        // The width is a divisor below, so zero must stop here. A picture that fails to load costs
        // only its own sprite; the hint still runs.
        if (!texture || texture->get_size().x <= 0.0f) return nullptr;
        auto& sprite = add_new_child<eg::Sprite2D>(name);
        sprite.set_owner(this);
        sprite.set_texture(texture);
        const float k = side / texture->get_size().x;
        sprite.set_scale(eg::Vector2(k, k));
        sprite.set_modulate(eg::Color(1.0f, 1.0f, 1.0f, alpha));
        return &sprite;
    };
    add_sprite("hint_ring", RING, ring_side, 0.35f);
    if (eg::Sprite2D* finger = add_sprite("hint_finger", FINGER, ring_side * 0.55f, 0.85f)) {
        // The fingertip (top middle of the picture) rests on the ring's centre.
        finger_home_ = eg::Vector2(0.0f, finger->get_texture()->get_size().y * finger->get_scale().y * 0.45f);
        finger->set_position(finger_home_);
        finger_ = eg::WeakHandle<eg::Node2D>(finger);
    }
    reach_ = REACH * ring_side;
    start_ = agent_->get_global_position();
    showing_ = true;
    set_process(true);
}

void Move_Hint::follow_agent() {
    eg::Node2D* agent = agent_.get();
    if (!agent || view_.y <= 0.0f) return;
    const float at = agent->get_global_transform_with_canvas().origin.y / view_.y;
    // The agent at 0.5 of the height puts the hint at 0.7; at 0.7 it puts it at 0.3. Exactly
    // LOW_AGENT still counts as not low.
    const float y = at > LOW_AGENT ? at - ABOVE_AGENT : at + BELOW_AGENT;
    set_position(eg::Vector2(view_.x * PLACE_X, view_.y * y));
}

void Move_Hint::_process(double delta_seconds) {
    eg::Node2D* agent = agent_.get();
    if (!showing_ || !agent) return;
    // The straight distance from the start counts, not the path walked, so small jitters do not
    // add up.
    if ((agent->get_global_position() - start_).length() > MOVED) {
        showing_ = false;
        set_process(false);
        hide();
        queue_free();
        return;
    }
    follow_agent();
    // Out of the way while the backpack's menu is open over it.
    const auto* menu = get_parent() ? dynamic_cast<const eg::CanvasItem*>(get_parent()->find_child("MiniGame_Selection")) : nullptr;
    // Only the visibility changes: showing_ stays true, so the hint comes back when the menu
    // closes.
    set_visible(!(menu && menu->is_visible_in_tree()));
    // Wrapping at 1.6 s is seamless because the stroke ends where it began: the phase is 0 at 0 s,
    // 0.5 at 0.4 s, 1 at 0.8 s and 0.5 again at 1.2 s.
    clock_ = std::fmod(clock_ + delta_seconds, STROKE_SECONDS);
    // Out to the right and back, easing at both ends as a finger does.
    const double phase = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * clock_ / STROKE_SECONDS);
    if (eg::Node2D* finger = finger_.get())
        finger->set_position(finger_home_ + eg::Vector2(static_cast<float>(phase) * reach_, 0.0f));
}

}  // namespace game
