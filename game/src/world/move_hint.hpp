// Move_Hint: a ghost finger that shows a child who cannot read how to walk. Until the agent
// first moves, a faint finger slides to and fro over a faint joystick ring near the agent:
// below it when the agent stands in the middle of the screen, where a finger steers best,
// and above it while the first view frames the agent low with the dove above (Start_View);
// the first step takes it away for good.
#pragma once

#include "engine/core/handle.hpp"
#include "engine/render/node_2d.hpp"

namespace game {

class Move_Hint : public eg::Node2D {
    EG_CLASS(Move_Hint, eg::Node2D)
public:
    static constexpr const char* FINGER = "assets/UI/Joystick/ghost_finger.png";
    static constexpr const char* RING = "assets/UI/Joystick/outer_joystick.png";
    // Where the hint sits, as shares of the screen: across, and how far below or above the
    // agent; an agent drawn below LOW_AGENT of the height has the hint above it. Its size:
    // the ring's width as a share of the shorter side.
    static constexpr float PLACE_X = 0.5f;
    static constexpr float BELOW_AGENT = 0.2f;
    static constexpr float ABOVE_AGENT = 0.4f;
    static constexpr float LOW_AGENT = 0.6f;
    static constexpr float RING_SHARE = 0.3f;
    // One stroke to the right and back, seconds; the finger's reach, in ring widths.
    static constexpr double STROKE_SECONDS = 1.6;
    static constexpr float REACH = 0.35f;
    // How far the agent must have gone (world units) to count as moved.
    static constexpr float MOVED = 0.5f;

    Move_Hint();

    // True until the agent has moved.
    bool is_showing() const { return showing_; }

    void _ready() override;
    void _process(double delta_seconds) override;

private:
    // Beside the agent where it is drawn now.
    void follow_agent();

    eg::WeakHandle<eg::Node2D> agent_;
    eg::WeakHandle<eg::Node2D> finger_;
    eg::Vector2 start_;
    eg::Vector2 finger_home_;
    eg::Vector2 view_;
    float reach_ = 0.0f;
    double clock_ = 0.0;
    bool showing_ = false;
};

}  // namespace game
