#include "engine/core/timer.hpp"

#include "engine/core/class_db.hpp"
#include "engine/core/log.hpp"

namespace eg {
namespace {
// Time left below this counts as none, so that thirty frames of 1/60 s make half a second.
constexpr double kTimeEpsilon = 1e-9;
}  // namespace

EG_REGISTER_CLASS(Timer) {
    b.property("wait_time", &Timer::get_wait_time, &Timer::set_wait_time);
    b.property("one_shot", &Timer::is_one_shot, &Timer::set_one_shot);
    b.property("autostart", &Timer::has_autostart, &Timer::set_autostart);
    b.property("paused", &Timer::is_paused, &Timer::set_paused);
    b.property("time_left", &Timer::get_time_left);
    b.method("start", &Timer::start);
    b.method("stop", &Timer::stop);
    b.method("is_stopped", &Timer::is_stopped);
    b.signal("timeout");
}

Timer::Timer() { set_process_internal(true); }

void Timer::set_wait_time(double seconds) {
    if (!(seconds > 0.0)) {
        log_error("Timer '" + get_name() + "': wait_time must be above 0 seconds.");
        return;
    }
    wait_time_ = seconds;
}

void Timer::start(double seconds) {
    if (seconds > 0.0) wait_time_ = seconds;
    time_left_ = wait_time_;
    stopped_ = false;
}

void Timer::stop() {
    stopped_ = true;
    time_left_ = 0.0;
}

void Timer::on_ready() {
    if (autostart_) start();
}

void Timer::internal_process(double delta_seconds) {
    if (stopped_ || paused_) return;
    time_left_ -= delta_seconds;
    if (time_left_ > kTimeEpsilon) return;
    if (one_shot_) {
        stop();
    } else {
        // Keep the overshoot so a repeating timer does not drift; never fire twice a frame.
        time_left_ += wait_time_;
        if (time_left_ <= kTimeEpsilon) time_left_ = wait_time_;
    }
    timeout.emit();
}

}  // namespace eg
