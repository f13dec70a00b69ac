#include "engine/app/application.hpp"

#include <SDL.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/app/tree_dump.hpp"
#include "engine/core/core_classes.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/packed_scene.hpp"
#include "engine/storage/file_access.hpp"

namespace eg {
namespace {

// A --user-dir must be a folder the game can write its saves into: made when missing; a file in
// its place or a folder without write access stops the run with one line naming it.
bool check_user_dir(const std::string& path) {
    std::error_code ec;
    const std::filesystem::file_status st = std::filesystem::status(path, ec);
    if (st.type() == std::filesystem::file_type::not_found) {
        if (!std::filesystem::create_directories(path, ec) && ec) {
            log_error("User folder '" + path + "' cannot be made: " + ec.message() + ".");
            return false;
        }
        return true;
    }
    if (st.type() != std::filesystem::file_type::directory) {
        log_error("User folder '" + path + "' is not a folder.");
        return false;
    }
    if (::access(path.c_str(), W_OK | X_OK) != 0) {
        log_error("User folder '" + path + "' cannot be written: " + std::strerror(errno) + ".");
        return false;
    }
    return true;
}

constexpr double kPhysicsStep = 1.0 / Application::PHYSICS_TICKS_PER_SECOND;
constexpr double kMaxFrameSeconds = 0.25;  // a stall (debugger, suspend) counts as this much
constexpr const char* kProjectFile = "project.json";

}  // namespace

Application::Application(AppOptions options)
    : options_(std::move(options)),
      input_map_(std::make_shared<InputMap>()),
      user_dir_("element-garden"),
      tree_(std::make_unique<SceneTree>()),
      renderer_(std::make_unique<FrameRenderer>()) {
    clock_ = std::make_unique<Clock>(options_.headless, options_.start_time.value_or(-1.0));
    random_.set_seed(options_.seed ? *options_.seed : RandomNumberGenerator::random_seed());
}

Application::~Application() {
    // The tree goes first: its nodes may still reach the services while they leave.
    tree_.reset();
    if (sdl_events_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

Vector2i Application::viewport_size() const {
    if (options_.viewport) return *options_.viewport;
    return {static_cast<int32_t>(settings_.get(ProjectSettings::VIEWPORT_WIDTH, Variant(375)).as_int()),
            static_cast<int32_t>(settings_.get(ProjectSettings::VIEWPORT_HEIGHT, Variant(812)).as_int())};
}

void Application::register_services() {
    tree_->set_service<Application>(this);
    tree_->set_service<ProjectSettings>(&settings_);
    tree_->set_service<ResourceLoader>(resources_.get());
    tree_->set_service<InputMap>(input_map_.get());
    tree_->set_service<Input>(input_.get());
    tree_->set_service<Clock>(clock_.get());
    tree_->set_service<RandomNumberGenerator>(&random_);
    tree_->set_service<BuildInfo>(&build_);
    tree_->set_service<NodeGeometry>(&geometry_);
    tree_->set_service<UserDataDir>(&user_dir_);
    tree_->set_service<FrameRenderer>(renderer_.get());
}

bool Application::start(std::unique_ptr<Node> first_scene) {
    if (started_) return true;
    std::string root = find_resource_root(options_);
    if (root.empty()) {
        exit_code_ = EXIT_FAILED;
        return false;
    }
    FileAccess::ignore_file_size_signal();  // a save past the size limit fails, and says so
    resources_ = std::make_unique<ResourceLoader>(root);
    // The root holds it (find_resource_root checked); one that cannot be read says why.
    settings_.load((std::filesystem::path(root) / kProjectFile).string());

    const Dictionary& actions = settings_.get(ProjectSettings::INPUT_ACTIONS).as_dictionary();
    if (actions.empty()) input_map_->load_defaults();
    else input_map_->load_from_settings(actions);
    input_ = std::make_unique<Input>(input_map_);
    input_->set_emulate_touch_from_mouse(settings_.get(ProjectSettings::EMULATE_TOUCH_FROM_MOUSE, Variant(true)).as_bool());
    input_->set_emulate_mouse_from_touch(settings_.get(ProjectSettings::EMULATE_MOUSE_FROM_TOUCH, Variant(true)).as_bool());
    input_->set_event_sink([this](const Ref<InputEvent>& e) { tree_->dispatch_input(e); });

    if (!options_.user_dir.empty()) {
        if (!check_user_dir(options_.user_dir)) {
            exit_code_ = EXIT_FAILED;
            return false;
        }
        user_dir_.set_path(options_.user_dir);
    }
    register_core_classes(ClassDB::singleton());
    register_services();

    if (!options_.script.empty()) {
        script_ = AutomationScript::load(options_.script, *input_map_);
        if (!script_) {
            exit_code_ = EXIT_BAD_SCRIPT;
            return false;
        }
    }
    if (options_.monkey) monkey_ = std::make_unique<MonkeyInput>(*options_.monkey);
    if (options_.frames) last_frame_ = *options_.frames - 1;
    else if (script_) last_frame_ = script_->last_frame() + 1;  // one frame after the last step

    if (!options_.headless && !events_) {
        configure_sdl_input_hints();
        if (SDL_InitSubSystem(SDL_INIT_EVENTS) == 0) {
            sdl_events_ = true;
            events_ = std::make_unique<SdlEventSource>([this] {
                Vector2 size = renderer_->get_input_size();
                return size == Vector2() ? viewport_size().to_float() : size;
            });
        } else {
            log_error(std::string("SDL events unavailable: ") + SDL_GetError());
        }
    }

    if (!first_scene) {
        std::string main_scene = settings_.get(ProjectSettings::MAIN_SCENE).as_string();
        if (!main_scene.empty() && resources_->exists(main_scene)) {
            if (auto scene = resources_->load_as<PackedScene>(main_scene)) first_scene = scene->instantiate();
        } else if (!main_scene.empty()) {
            log_warning("The main scene '" + main_scene + "' is not packaged; starting with an empty tree.");
        }
    }
    if (first_scene) tree_->set_current_scene(std::move(first_scene));
    last_ticks_usec_ = clock_->get_ticks_usec();
    started_ = true;
    if (last_frame_ == -1 && options_.frames) quit_ = true;  // --frames 0
    return true;
}

void Application::set_restart_scene(std::function<std::unique_ptr<Node>()> make) {
    if (!monkey_ || !make) return;
    monkey_->set_restart([this, make = std::move(make)] {
        tree_->change_scene_deferred([this, make] {
            tree_->set_pause(false);  // a fresh start is never paused
            return make();
        });
    });
}

double Application::frame_delta() {
    if (clock_->is_virtual()) return Clock::VIRTUAL_FRAME_SECONDS;
    uint64_t now = clock_->get_ticks_usec();
    double delta = static_cast<double>(now - last_ticks_usec_) / 1e6;
    last_ticks_usec_ = now;
    return std::clamp(delta, 0.0, kMaxFrameSeconds);
}

bool Application::step() {
    if (!started_ || quit_) return false;
    double delta = frame_delta();
    input_->set_frame(frame_);

    // 1. Platform events, then scripted input, through the same pipeline.
    if (events_) {
        PlatformEvents pending;
        events_->poll(pending);
        if (pending.focus_lost) input_->release_all();
        for (const auto& e : pending.input) input_->parse_input_event(e);
        if (pending.quit) quit_ = true;
    }
    if (script_ && !script_->run_input(frame_, *input_, *tree_, &geometry_, viewport_size().to_float())) output_failed();
    if (monkey_) monkey_->run_input(frame_, *input_, *tree_, &geometry_, viewport_size().to_float());

    // 2. Physics at a fixed rate; a long frame catches up a few steps and drops the rest.
    physics_accumulator_ += delta;
    int steps = 0;
    while (physics_accumulator_ + 1e-9 >= kPhysicsStep && steps < MAX_PHYSICS_STEPS) {
        tree_->physics_step(kPhysicsStep);
        physics_accumulator_ -= kPhysicsStep;
        ++steps;
    }
    if (steps == MAX_PHYSICS_STEPS && physics_accumulator_ >= kPhysicsStep) physics_accumulator_ = 0.0;
    if (physics_accumulator_ < 0.0) physics_accumulator_ = 0.0;

    // 3. Per-frame work, 4. deferred calls and frees, 5. after-frame hooks (in the flush).
    tree_->process_frame(delta);
    tree_->flush_end_of_frame();

    // 6. Drawing, then the scripted pictures and dumps of this frame.
    renderer_->begin_frame();
    renderer_->draw(*tree_);
    renderer_->present();
    if (script_ && !script_->run_output(frame_, *tree_, &geometry_, *renderer_)) output_failed();

    clock_->advance_frame();
    ++frame_;
    if (last_frame_ >= 0 && frame_ > last_frame_) quit_ = true;
    return !quit_;
}

void Application::quit(int status) {
    exit_code_ = status;
    quit_ = true;
}

void Application::finish() {
    if (finished_ || !started_) return;
    finished_ = true;
    // The dump names the last frame that ran, as scripted dumps name theirs.
    int64_t last = std::max<int64_t>(0, frame_ - 1);
    if (!options_.dump_tree.empty() && !write_tree_dump(*tree_, &geometry_, last, options_.dump_tree)) output_failed();
}

void Application::output_failed() {
    // A scripted step that could not be done (a picture or dump not written, a node tap that
    // found no node): the run goes on (later pictures may still be wanted) but does not end as
    // a success.
    if (exit_code_ == 0) exit_code_ = EXIT_FAILED;
}

int Application::run() {
    if (!started_ && !start()) return exit_code_;
    while (step()) {
        if (clock_->is_virtual()) continue;
        // Pace to the frame rate between frames; nothing inside a frame waits.
        uint64_t spent = clock_->get_ticks_usec() - last_ticks_usec_;
        uint64_t budget = 1000000 / PHYSICS_TICKS_PER_SECOND;
        if (spent < budget) SDL_Delay(static_cast<uint32_t>((budget - spent) / 1000));
    }
    finish();
    return exit_code_;
}

void Application::set_renderer(std::unique_ptr<FrameRenderer> renderer) {
    renderer_ = renderer ? std::move(renderer) : std::make_unique<FrameRenderer>();
    if (tree_) tree_->set_service<FrameRenderer>(renderer_.get());
}

void Application::set_event_source(std::unique_ptr<PlatformEventSource> source) { events_ = std::move(source); }

}  // namespace eg
