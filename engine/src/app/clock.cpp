/*
 * Gives the time since the start and the current date from one of two sources, picked in the
 * constructor. A virtual clock moves only when advance_frame is called, so its readings depend on
 * the frame count and the start time alone. Otherwise SDL's performance counter gives the ticks
 * and the system clock gives the date.
 */
#include "engine/app/clock.hpp"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <ctime>

namespace eg {
namespace {

double real_unix_now() {
    using namespace std::chrono;
    return duration_cast<duration<double>>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

Clock::Clock(bool is_virtual, double start_unix_seconds) : virtual_(is_virtual) {
    start_unix_ = start_unix_seconds >= 0.0 ? start_unix_seconds : real_unix_now();
    if (!virtual_) {
        start_counter_ = SDL_GetPerformanceCounter();
        counter_frequency_ = SDL_GetPerformanceFrequency();
        if (counter_frequency_ == 0) counter_frequency_ = 1;
    }
}

void Clock::advance_frame() {
    if (virtual_) ++frames_;
}

uint64_t Clock::get_ticks_usec() const {
    // One frame gives 16666, three give exactly 50000.
    if (virtual_) return frames_ * 50000 / 3;  // 1e6 / 60 microseconds a frame, without drift
    uint64_t elapsed = SDL_GetPerformanceCounter() - start_counter_;
    // Whole seconds and the remainder are scaled apart: with a 1 GHz counter, elapsed * 1000000
    // would overflow 64 bits after about five hours.
    return elapsed / counter_frequency_ * 1000000 + elapsed % counter_frequency_ * 1000000 / counter_frequency_;
}

uint64_t Clock::get_ticks_msec() const { return get_ticks_usec() / 1000; }

double Clock::get_unix_time() const {
    if (virtual_) return start_unix_ + static_cast<double>(frames_) * VIRTUAL_FRAME_SECONDS;
    return real_unix_now();
}

LocalDate Clock::get_local_date() const {
    std::time_t t = static_cast<std::time_t>(std::floor(get_unix_time()));
    std::tm parts{};
    if (!localtime_r(&t, &parts)) return {};
    return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday};
}

}  // namespace eg
