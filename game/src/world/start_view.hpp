// Start_View: the first view of a new world shows the child and the dove together. The dove
// starts well above the child, beyond the top of a view centred on the child, so until the
// agent first moves its camera is shifted to frame both; the first step, or the first press
// of the backpack (its menu would cover the child standing low on the screen), glides it back.
#pragma once

#include "engine/core/handle.hpp"
#include "engine/core/node.hpp"
#include "engine/core/math.hpp"

namespace eg {
class Camera2D;
}

namespace game {

class Agent;

class Start_View : public eg::Node {
    EG_CLASS(Start_View, eg::Node)
public:
    // Seconds of the glide back onto the agent after its first step.
    static constexpr double GLIDE_SECONDS = 0.8;
    // How far the agent must have gone (world units) to count as moved.
    static constexpr float MOVED = 0.5f;
    // The shift keeps the agent within this share of the view's half size from its centre.
    static constexpr float AGENT_REACH = 0.7f;

    Start_View();

    // The camera's shift while framing (world units); (0, 0) once the view is back on the agent.
    eg::Vector2 get_framing() const { return framing_; }

    void _ready() override;
    void _process(double delta_seconds) override;

private:
    // Once the agent is ready (its camera zoomed): the shift that frames the agent and the dove.
    void frame_start();
    void apply(eg::Vector2 offset);
    // Starts the glide back, once.
    void end_framing();

    eg::WeakHandle<Agent> agent_;
    eg::Vector2 start_;
    eg::Vector2 framing_;
    double glide_ = -1.0;  // seconds into the glide back; below 0 while still framing
};

}  // namespace game
