// The main loop: owns the scene tree, the project settings, the resource loader, the input
// map and state, the clocks, the random generator and the per-user folder, and runs one frame
// per step():
//   platform events and scripted input -> Input -> SceneTree::dispatch_input;
//   physics steps at a fixed 60 per second from an accumulator (at most MAX_PHYSICS_STEPS);
//   process_frame; flush_end_of_frame (deferred calls, frees, after-frame hooks such as
//   sound ends); drawing; scripted screenshots and dumps.
// Nothing inside a frame blocks or sleeps: run() paces real-time runs between steps, and a
// browser build would call step() from its animation frame instead.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/app/app_options.hpp"
#include "engine/app/automation_script.hpp"
#include "engine/app/build_info.hpp"
#include "engine/app/clock.hpp"
#include "engine/app/monkey_input.hpp"
#include "engine/app/frame_renderer.hpp"
#include "engine/app/node_geometry.hpp"
#include "engine/app/platform_events.hpp"
#include "engine/app/random_number_generator.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_map.hpp"
#include "engine/scene/project_settings.hpp"
#include "engine/scene/resource_loader.hpp"
#include "engine/storage/user_data_dir.hpp"

namespace eg {

class Application {
public:
    // Physics steps per second, and the most steps one frame may take to catch up.
    static constexpr int PHYSICS_TICKS_PER_SECOND = 60;
    static constexpr int MAX_PHYSICS_STEPS = 4;
    // Exit status of a run whose script or command line is malformed.
    static constexpr int EXIT_BAD_SCRIPT = 2;
    // Exit status of a run that could not start (no resources, no first scene) or could not
    // write a screenshot or dump it was asked for, or whose script tapped a node not there.
    static constexpr int EXIT_FAILED = 1;
    // Exit status of a windowed run that found no display to open its window on.
    static constexpr int EXIT_NO_DISPLAY = 3;

    explicit Application(AppOptions options);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Prepares the run: finds the resource root, reads res/project.json, sets up input and the
    // services, loads the script, and makes `first_scene` (or the settings' main scene when
    // null) current. False, with an error line and exit_code() set, when the run cannot start.
    bool start(std::unique_ptr<Node> first_scene = nullptr);
    // Runs one frame; false once the run is over (quit, --frames reached, script done).
    bool step();
    // Steps until the run is over, pacing real-time runs to 60 frames a second; returns the
    // exit status (EXIT_FAILED when a screenshot or dump could not be written). Writes the
    // --dump-tree file at the end.
    int run();
    // Ends the run after the current frame with `status`.
    void quit(int status = 0);
    // Writes the end-of-run files (the --dump-tree dump); run() calls it.
    void finish();

    // Random play (--monkey) starts the game again now and then with a scene from `make`; without
    // it the monkey plays on in one game. Call after start().
    void set_restart_scene(std::function<std::unique_ptr<Node>()> make);

    int exit_code() const { return exit_code_; }
    // Frames completed since launch.
    int64_t get_frame() const { return frame_; }

    // Plug-ins of other modules: the drawing side and the platform's event source.
    void set_renderer(std::unique_ptr<FrameRenderer> renderer);
    void set_event_source(std::unique_ptr<PlatformEventSource> source);

    SceneTree& tree() { return *tree_; }
    ProjectSettings& settings() { return settings_; }
    ResourceLoader& resources() { return *resources_; }
    Input& input() { return *input_; }
    InputMap& input_map() { return *input_map_; }
    Clock& clock() { return *clock_; }
    RandomNumberGenerator& random() { return random_; }
    NodeGeometry& geometry() { return geometry_; }
    UserDataDir& user_dir() { return user_dir_; }
    const AppOptions& options() const { return options_; }
    // The viewport size in pixels: --viewport, else the settings' window size.
    Vector2i viewport_size() const;

private:
    AppOptions options_;
    ProjectSettings settings_;
    std::unique_ptr<ResourceLoader> resources_;
    std::shared_ptr<InputMap> input_map_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<Clock> clock_;
    RandomNumberGenerator random_;
    BuildInfo build_;
    NodeGeometry geometry_;
    UserDataDir user_dir_;
    std::unique_ptr<SceneTree> tree_;
    std::unique_ptr<FrameRenderer> renderer_;
    std::unique_ptr<PlatformEventSource> events_;
    std::optional<AutomationScript> script_;
    std::unique_ptr<MonkeyInput> monkey_;
    int64_t frame_ = 0;
    int64_t last_frame_ = -1;  // end after this frame; -1: no limit
    double physics_accumulator_ = 0.0;
    uint64_t last_ticks_usec_ = 0;
    bool started_ = false;
    bool quit_ = false;
    bool finished_ = false;
    bool sdl_events_ = false;
    int exit_code_ = 0;

    void register_services();
    double frame_delta();
    void output_failed();
};

}  // namespace eg
