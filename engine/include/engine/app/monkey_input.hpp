// Random play for soak tests: taps, drags, flicks and keys, weighted toward the buttons that
// are on screen now, so that a long run reaches every screen. Seeded: the same seed plays the
// same game. Every 10,000 frames it logs a line with the node count and the resident memory,
// so that a run shows whether either drifts. Now and then it closes the game and starts it
// again, as a parent does, so that a long run comes back to the menu the game never returns to.
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/core/math.hpp"

namespace eg {

class Input;
class SceneTree;
class NodeGeometry;

class MonkeyInput {
public:
    // Frames between two progress lines.
    static constexpr int64_t REPORT_EVERY = 10'000;
    // Frames between two starts of the game again (about four minutes of play).
    static constexpr int64_t RESTART_EVERY = 15'000;

    explicit MonkeyInput(uint64_t seed) : random_(seed) {}

    // What starts the game again (every RESTART_EVERY frames, after the held input is let go);
    // without one the monkey plays on in the same game.
    void set_restart(std::function<void()> restart) { restart_ = std::move(restart); }

    // Injects this frame's share of the random play into `input`; `viewport` is the screen size
    // in pixels. Logs the progress line on every REPORT_EVERY-th frame.
    void run_input(int64_t frame, Input& input, const SceneTree& tree, const NodeGeometry* geometry, Vector2 viewport);

    // The process's resident memory in KiB, from /proc/self/statm; 0 where there is none.
    static int64_t resident_kib();

private:
    enum class Gesture { None, Drag, Key };
    std::mt19937_64 random_;
    Gesture gesture_ = Gesture::None;
    int64_t frames_left_ = 0;
    Vector2 at_;          // drag: where the finger is
    Vector2 step_;        // drag: how far it moves a frame
    std::string key_;     // key: the action held
    bool running_ = false;
    std::set<std::string> pressed_in_;  // scenes whose buttons were pressed, for the progress line
    std::function<void()> restart_;
    int64_t restarts_ = 0;

    std::string pressed_in() const;
    double uniform();                      // [0, 1)
    int64_t below(int64_t n);              // [0, n)
    void start_gesture(Input& input, const SceneTree& tree, const NodeGeometry* geometry, Vector2 viewport);
    void continue_gesture(Input& input);
    void end_gesture(Input& input);
};

}  // namespace eg
