// Answer_Feedback: what a DA Rode answer button does when pressed, so that a child who cannot
// read sees at once whether the answer was right: a green flash and a pop, or a red flash and
// a shake. Rotation and scale turn about the button's centre, so the row's layout is left alone.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace eg {
class Control;
class Tween;
}  // namespace eg

namespace game {

class Answer_Feedback {
public:
    static constexpr double LENGTH = 0.4;  // seconds of either answer's motion
    static const eg::Color RIGHT_FLASH;
    static const eg::Color WRONG_FLASH;

    // A green flash and a pop (the button swells by a fifth and settles).
    void right(eg::Control& button);
    // A red flash and a shake (a quick wiggle either way).
    void wrong(eg::Control& button);
    // Every button back at rest at once (a game that ends, a screen that closes).
    void settle();
    // True while some button still moves.
    bool animating() const;

private:
    struct Running {
        eg::WeakHandle<eg::Control> button;
        std::shared_ptr<eg::Tween> tween;
    };
    std::vector<Running> running_;

    // The button's earlier motion stopped and undone, then a new tween on it.
    std::shared_ptr<eg::Tween> restart(eg::Control& button);
};

}  // namespace game
