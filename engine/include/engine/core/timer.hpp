// A countdown node: fires `timeout` after `wait_time` seconds of frame time, once or repeatedly.
// It counts in the frame's timer stage (before `_process`) and stands still whenever the node
// cannot process (pause, disabled) or while its own `paused` flag is set.
#pragma once

#include "engine/core/node.hpp"

namespace eg {

class Timer : public Node {
    EG_CLASS(Timer, Node)
public:
    Timer();

    // Seconds from start to timeout; values at or below zero are refused (error logged).
    double get_wait_time() const { return wait_time_; }
    void set_wait_time(double seconds);
    // True: stops after the first timeout; false: starts over each time.
    bool is_one_shot() const { return one_shot_; }
    void set_one_shot(bool one_shot) { one_shot_ = one_shot; }
    // True: starts by itself when the node is ready.
    bool has_autostart() const { return autostart_; }
    void set_autostart(bool autostart) { autostart_ = autostart; }
    // A paused timer keeps its time left and does not count.
    bool is_paused() const { return paused_; }
    void set_paused(bool paused) { paused_ = paused; }

    // Starts (or restarts) the countdown; `seconds` above zero also becomes the wait time.
    void start(double seconds = -1.0);
    // Stops the countdown; time left becomes 0 and no timeout fires.
    void stop();
    // True when not counting down.
    bool is_stopped() const { return stopped_; }
    // Seconds until the next timeout; 0 when stopped.
    double get_time_left() const { return stopped_ ? 0.0 : time_left_; }

    Signal<> timeout{this, "timeout"};

protected:
    void on_ready() override;
    void internal_process(double delta_seconds) override;

private:
    double wait_time_ = 1.0;
    double time_left_ = 0.0;
    bool one_shot_ = false;
    bool autostart_ = false;
    bool paused_ = false;
    bool stopped_ = true;
};

}  // namespace eg
