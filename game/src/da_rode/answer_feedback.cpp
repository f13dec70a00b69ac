/*
 * Flashes and moves answer buttons with tweens, remembered in running_ with at most one entry per
 * button. right and wrong both begin with restart, which ends the button's earlier motion so that
 * two tweens never pull at the same properties. Finished entries stay listed until the next
 * restart or settle.
 */
#include "da_rode/answer_feedback.hpp"

#include <algorithm>

#include "engine/core/tween.hpp"
#include "engine/ui/control.hpp"

namespace game {

const eg::Color Answer_Feedback::RIGHT_FLASH{0.45f, 1.0f, 0.45f, 1.0f};
const eg::Color Answer_Feedback::WRONG_FLASH{1.0f, 0.4f, 0.4f, 1.0f};

namespace {
void at_rest(eg::Control& button) {
    button.set_modulate(eg::Color(1, 1, 1, 1));
    button.set_scale(eg::Vector2(1, 1));
    button.set_rotation(0.0f);
}
}  // namespace

std::shared_ptr<eg::Tween> Answer_Feedback::restart(eg::Control& button) {
    for (Running& r : running_)
        if (r.button.get() == &button && r.tween) r.tween->kill();
    // Also drops other buttons' entries whose button is gone or whose tween has ended, so the list
    // does not grow with every press.
    running_.erase(std::remove_if(running_.begin(), running_.end(),
                                  [&](const Running& r) { return !r.button || r.button.get() == &button || !r.tween || !r.tween->is_running(); }),
                   running_.end());
    // A killed tween leaves its properties wherever they were, perhaps half turned or swollen.
    at_rest(button);
    // Taken from the current size at every press, since the layout may have resized the button.
    button.set_pivot_offset(button.get_size() * 0.5f);
    std::shared_ptr<eg::Tween> tween = button.create_tween();
    running_.push_back({eg::WeakHandle<eg::Control>(&button), tween});
    return tween;
}

void Answer_Feedback::right(eg::Control& button) {
    std::shared_ptr<eg::Tween> tween = restart(button);
    button.set_modulate(RIGHT_FLASH);
    tween->set_parallel(true);
    tween->tween_property(button, "modulate", eg::Variant(eg::Color(1, 1, 1, 1)), LENGTH);
    tween->tween_property(button, "scale", eg::Variant(eg::Vector2(1.2f, 1.2f)), LENGTH * 0.35);
    // Delayed to follow the swelling although the tween is parallel: growth fills 0 to 0.14 s, the
    // return 0.14 to 0.4 s.
    tween->tween_property(button, "scale", eg::Variant(eg::Vector2(1.0f, 1.0f)), LENGTH * 0.65)
        .from(eg::Variant(eg::Vector2(1.2f, 1.2f)))
        .set_delay(LENGTH * 0.35);
}

void Answer_Feedback::wrong(eg::Control& button) {
    std::shared_ptr<eg::Tween> tween = restart(button);
    button.set_modulate(WRONG_FLASH);
    tween->tween_property(button, "modulate", eg::Variant(eg::Color(1, 1, 1, 1)), LENGTH);
    // The wiggle runs beside the fade: four swings, each smaller.
    const double swings[] = {0.2, -0.16, 0.1, -0.05, 0.0};
    const double step = LENGTH / 5.0;
    double from = 0.0;
    for (int i = 0; i < 5; ++i) {
        // Each swing starts at the angle where the last ended, 0.08 s later; the fifth ends
        // upright at 0.4 s, together with the fade.
        tween->parallel().tween_property(button, "rotation", eg::Variant(swings[i]), step).from(eg::Variant(from)).set_delay(step * i);
        from = swings[i];
    }
}

void Answer_Feedback::settle() {
    for (Running& r : running_) {
        if (r.tween) r.tween->kill();
        if (eg::Control* button = r.button.get()) at_rest(*button);
    }
    running_.clear();
}

bool Answer_Feedback::animating() const {
    return std::any_of(running_.begin(), running_.end(), [](const Running& r) { return r.button && r.tween && r.tween->is_running(); });
}

}  // namespace game
