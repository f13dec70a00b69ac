// A one-shot timer owned by the scene tree rather than by a node (SceneTree::create_timer):
// fires `timeout` once after its time and is then dropped by the tree.
#pragma once

#include "engine/core/object.hpp"
#include "engine/core/signal.hpp"

namespace eg {

class SceneTreeTimer : public Object {
    EG_CLASS(SceneTreeTimer, Object)
public:
    // `seconds` of frame time; `process_always` false stands still while the tree is paused.
    SceneTreeTimer(double seconds, bool process_always);

    // Seconds until the timeout; 0 once it has fired.
    double get_time_left() const { return time_left_; }
    void set_time_left(double seconds) { time_left_ = seconds; }
    bool is_process_always() const { return process_always_; }
    // True once `timeout` has fired.
    bool has_fired() const { return fired_; }

    // Counts `delta_seconds` down; fires `timeout` when it reaches 0. Returns false once fired.
    bool advance(double delta_seconds, bool tree_paused);

    Signal<> timeout{this, "timeout"};

private:
    double time_left_;
    bool process_always_;
    bool fired_ = false;
};

}  // namespace eg
