// Animates properties over frame time: a sequence of steps (property changes, pauses,
// callbacks), steps that run together, loops and a `finished` signal. Made by
// Node::create_tween (bound: stands still while the node cannot process, dies with it) or by
// SceneTree::create_tween (unbound). The tree owns running tweens; callers hold a shared
// pointer only to add steps or stop it.
//
// Sections: PropertyTweener, Tween.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/node.hpp"
#include "engine/core/object.hpp"
#include "engine/core/signal.hpp"

namespace eg {

// One property change of a tween: from a start value to a final value, linear in time.
class PropertyTweener {
public:
    PropertyTweener(Object& object, std::string property, Variant final_value, double duration);
    // Starts from `value` instead of the property's value when the step begins.
    PropertyTweener& from(Variant value);
    // Starts from the property's value now, when the step is added, not when it begins.
    PropertyTweener& from_current();
    // The final value is added to the start value (numbers, vectors and colours).
    PropertyTweener& as_relative();
    // Waits `seconds` after the step begins before changing anything.
    PropertyTweener& set_delay(double seconds);

    // Internals for the tween.
    double length() const { return delay_ + duration_; }
    void restart() { begun_ = false; }
    void apply(double group_time);

private:
    WeakHandle<Object> object_;
    std::string property_;
    Variant final_;
    Variant start_;
    Variant target_;
    double duration_;
    double delay_ = 0.0;
    bool has_from_ = false;
    bool relative_ = false;
    bool begun_ = false;
    bool failed_ = false;  // the property refused a value: reported once, then left alone
};

class Tween : public Object {
    EG_CLASS(Tween, Object)
public:
    // What the tween does while the tree is paused: follow its node (unbound: stop), stop, or go on.
    enum class PauseMode { Bound, Stop, Process };

    Tween();
    ~Tween() override;

    // Adds a change of `object`'s `property` to `final_value` over `duration` seconds (0 sets
    // it at once). The object is not owned; a step whose object is gone does nothing. The
    // returned reference lives as long as the tween.
    PropertyTweener& tween_property(Object& object, const std::string& property, Variant final_value, double duration);
    // Adds a pause of `seconds`.
    Tween& tween_interval(double seconds);
    // Adds a call of `callback`; `lifetime` (optional) skips it once that object is gone.
    Tween& tween_callback(std::function<void()> callback, Object* lifetime = nullptr);
    // True: every later step runs together with the one before it.
    Tween& set_parallel(bool parallel = true);
    // The next step runs together with the one before it.
    Tween& parallel();
    // The next step runs after the ones before it (undoes set_parallel for one step).
    Tween& chain();
    // Runs the sequence `loops` times; 0 repeats forever.
    Tween& set_loops(int loops = 0);
    Tween& set_pause_mode(PauseMode mode);
    // Binds to `node`; done by Node::create_tween.
    Tween& bind_node(Node& node);

    // Stops for good; `finished` is not emitted.
    void kill();
    // Stops advancing until play.
    void pause();
    void play();
    // True until finished or killed, while not paused.
    bool is_running() const { return is_valid() && running_; }
    // True until finished or killed, or until its bound node is gone.
    bool is_valid() const { return valid_ && (!is_bound_ || bound_); }
    // Seconds run since the start, loops included.
    double get_total_elapsed_time() const { return total_elapsed_; }

    // Advances by `delta_seconds` when allowed in this pause state; false once it is over.
    bool step(double delta_seconds, bool tree_paused);

    Signal<> finished{this, "finished"};

private:
    struct Step {
        std::unique_ptr<PropertyTweener> property;
        std::function<void()> callback;
        WeakHandle<Object> callback_lifetime;
        bool has_lifetime = false;
        double interval = 0.0;
        bool called = false;
        double length() const { return property ? property->length() : interval; }
    };
    struct Group {
        std::vector<Step> steps;
        double elapsed = 0.0;
        bool begun = false;
        double length() const;
    };

    std::vector<Group> groups_;
    size_t current_ = 0;
    int loops_ = 1;
    int loops_done_ = 0;
    double loop_time_ = 0.0;
    double total_elapsed_ = 0.0;
    bool parallel_all_ = false;
    bool parallel_next_ = false;
    bool valid_ = true;
    bool running_ = true;
    bool started_ = false;
    PauseMode pause_mode_ = PauseMode::Bound;
    WeakHandle<Node> bound_;
    bool is_bound_ = false;

    Step& add_step(Step step);
    void run_group(Group& group, double time);
    bool can_advance(bool tree_paused) const;
};

}  // namespace eg
