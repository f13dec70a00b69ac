// FrameTimings: how long the last physics step and the last frame's processing took, in
// seconds of real time, for the performance report. Its owner marks where each pass starts
// (GameMaster, the first node of every pass); hooks of the tree mark where it ends.
#pragma once

#include <chrono>
#include <cstdint>

namespace eg {
class SceneTree;
}

namespace game {

class FrameTimings {
public:
    FrameTimings() = default;
    FrameTimings(const FrameTimings&) = delete;
    FrameTimings& operator=(const FrameTimings&) = delete;
    ~FrameTimings() { detach(); }

    // Hooks the ends of the physics pass and of the frame in `tree`, which must outlive the
    // attachment (detach before it goes). Attaching again moves the hooks.
    void attach(eg::SceneTree& tree);
    // Removes the hooks; the last figures stay readable.
    void detach();
    // The physics pass starts now.
    void physics_started() { physics_start_ = Clock::now(); physics_running_ = true; }
    // The frame's processing (per-frame work, deferred calls, frees) starts now.
    void frame_started() { frame_start_ = Clock::now(); frame_running_ = true; }

    // Seconds the last measured physics step took; 0 before the first.
    double last_physics_seconds() const { return physics_seconds_; }
    // Seconds the last measured frame's processing took; 0 before the first.
    double last_frame_seconds() const { return frame_seconds_; }

private:
    using Clock = std::chrono::steady_clock;
    eg::SceneTree* tree_ = nullptr;
    uint64_t physics_hook_ = 0;
    uint64_t frame_hook_ = 0;
    Clock::time_point physics_start_;
    Clock::time_point frame_start_;
    bool physics_running_ = false;
    bool frame_running_ = false;
    double physics_seconds_ = 0.0;
    double frame_seconds_ = 0.0;
};

}  // namespace game
