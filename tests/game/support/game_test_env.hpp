// A headless run of the whole game for tests: the engine's main-loop services (loader,
// input, clock, seeded random, per-user folder in a temporary directory) with every module
// plugged in, the game's classes and autoloads, and the viewport metrics of a test screen.
// Frames are stepped by hand on the virtual clock; input goes through Input, as the
// platform's events do.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/game_master.hpp"
#include "engine/app/application.hpp"
#include "engine/app/engine_runtime.hpp"
#include "engine/core/log.hpp"
#include "engine/core/math.hpp"
#include "engine/input/input_event.hpp"

namespace eg {
class AudioServer;
class PackedScene;
class Renderer;
}  // namespace eg

namespace game::testing {

class GameTestEnv {
public:
    // A run with a `viewport` test screen (pixels) and random draws fixed by `seed`, on the
    // resources under `res_dir` (default: the packaged ones of this build).
    explicit GameTestEnv(eg::Vector2i viewport = {375, 812}, uint64_t seed = 7, std::string res_dir = EG_RES_DIR);
    ~GameTestEnv();
    GameTestEnv(const GameTestEnv&) = delete;
    GameTestEnv& operator=(const GameTestEnv&) = delete;

    eg::Application& app() { return *app_; }
    eg::SceneTree& tree() { return app_->tree(); }
    GameMaster& master() { return *master_; }
    eg::AudioServer& audio() const;
    eg::Renderer* renderer() const;
    // The per-user folder of this run, ending in "/".
    std::string user_dir() const { return dir_.string() + "/"; }

    // One frame of 1/60 s: one physics step, the per-frame work, the end of the frame.
    void frame();
    void frames(int count);
    // The packaged scene at `path`; null (with the loader's error) when it does not load.
    eg::Ref<eg::PackedScene> scene(const std::string& path);
    // Composes the garden with the character of `button` (e.g. "fire_button") and the dove,
    // as a selection does, and runs the frame that enters it. Returns the world root.
    eg::Node* enter_world(const std::string& button = "fire_button");

    // Input through the engine's input layer (emulated mouse events follow, as on a phone).
    void send(const eg::Ref<eg::InputEvent>& event);
    void touch(eg::Vector2 at, bool pressed, int index = 0);
    // A drag of finger `index` to `at`, moved by `relative` since the last one, at `velocity`
    // pixels per second (zero: relative × 60).
    void drag(eg::Vector2 at, eg::Vector2 relative, eg::Vector2 velocity = {}, int index = 0);
    void key(const std::string& key_name, bool pressed);
    // A press and release of the left mouse button at `at` (emulated touches follow).
    void click(eg::Vector2 at);
    // A touch press and release at `at`.
    void tap(eg::Vector2 at);
    // A tap at the centre of `control`'s rectangle on the screen.
    void tap_control(const eg::Node& control);

    // Draws the current tree and saves it as a PNG at `path`; false when there is no renderer.
    bool screenshot(const std::string& path);

private:
    std::filesystem::path dir_;
    std::unique_ptr<eg::Application> app_;
    std::unique_ptr<eg::EngineRuntime> runtime_;
    GameMaster* master_ = nullptr;
};

// Collects the log lines while it lives (nothing is echoed).
class LogLines {
public:
    LogLines();
    struct Line {
        eg::LogLevel level;
        std::string text;
    };
    const std::vector<Line>& lines() const { return lines_; }
    // True when a line contains `text`.
    bool contains(const std::string& text) const;
    // How many lines contain `text`.
    int count(const std::string& text) const;

private:
    std::vector<Line> lines_;
    eg::ScopedLogSink sink_;
};

}  // namespace game::testing
