/*
 * Counts a span of time down once and emits timeout when it is used up; advance() returns true
 * while the timer still has to be kept.
 */
#include "engine/core/scene_tree_timer.hpp"

namespace eg {

EG_REGISTER_CLASS(SceneTreeTimer) {
    b.property("time_left", &SceneTreeTimer::get_time_left, &SceneTreeTimer::set_time_left);
    b.signal("timeout");
}

SceneTreeTimer::SceneTreeTimer(double seconds, bool process_always)
    : time_left_(seconds), process_always_(process_always) {}

bool SceneTreeTimer::advance(double delta_seconds, bool tree_paused) {
    if (fired_) return false;
    if (tree_paused && !process_always_) return true;
    time_left_ -= delta_seconds;
    if (time_left_ > 1e-9) return true;  // thirty frames of 1/60 s make half a second
    time_left_ = 0.0;
    // Set before the emit, so a handler that calls advance() again cannot cause a second timeout.
    fired_ = true;
    timeout.emit();
    return false;
}

}  // namespace eg
