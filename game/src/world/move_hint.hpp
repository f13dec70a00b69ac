// Move_Hint: a ghost finger that shows a child who cannot read how to walk. Until the agent
// first moves, a faint finger slides to and fro over a faint joystick ring in the middle of
// the screen, in the room the first view leaves between the dove above and the agent below
// (Start_View); the first step takes it away for good.
#pragma once

#include "engine/core/handle.hpp"
#include "engine/render/node_2d.hpp"

namespace game {

class Move_Hint : public eg::Node2D {
    EG_CLASS(Move_Hint, eg::Node2D)
public:
    static constexpr const char* FINGER = "assets/UI/Joystick/ghost_finger.png";
    static constexpr const char* RING = "assets/UI/Joystick/outer_joystick.png";
    // Where the hint sits, as shares of the screen, and how large: the ring's width as a share
    // of the shorter side.
    static constexpr float PLACE_X = 0.5f;
    static constexpr float PLACE_Y = 0.42f;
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
    eg::WeakHandle<eg::Node2D> agent_;
    eg::WeakHandle<eg::Node2D> finger_;
    eg::Vector2 start_;
    eg::Vector2 finger_home_;
    float reach_ = 0.0f;
    double clock_ = 0.0;
    bool showing_ = false;
};

}  // namespace game
