// Time services of the main loop: the frame clock (real, from SDL's counters, or virtual,
// exactly 1/60 s a frame in headless runs), ticks since start, Unix time and the local date.
// The virtual clock moves only when the main loop advances it, so a run repeats exactly.
#pragma once

#include <cstdint>

namespace eg {

// A calendar date in local time.
struct LocalDate {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    bool operator==(const LocalDate&) const = default;
};

class Clock {
public:
    // Length of a frame on the virtual clock, in seconds.
    static constexpr double VIRTUAL_FRAME_SECONDS = 1.0 / 60.0;

    // A real clock (`is_virtual` false) or a virtual one starting at `start_unix_seconds`
    // (negative: the real time now).
    explicit Clock(bool is_virtual, double start_unix_seconds = -1.0);

    bool is_virtual() const { return virtual_; }
    // Moves a virtual clock on by one frame; does nothing to a real one.
    void advance_frame();

    // Milliseconds since start (a monotonic count).
    uint64_t get_ticks_msec() const;
    // Microseconds since start (a monotonic count).
    uint64_t get_ticks_usec() const;
    // Seconds since 1970-01-01 UTC, with fractions.
    double get_unix_time() const;
    // Today's date in local time (of the virtual time when virtual).
    LocalDate get_local_date() const;

private:
    bool virtual_;
    uint64_t frames_ = 0;
    double start_unix_ = 0.0;
    uint64_t start_counter_ = 0;
    uint64_t counter_frequency_ = 1;
};

}  // namespace eg
