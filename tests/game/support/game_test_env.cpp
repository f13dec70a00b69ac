/*
 * Starts a headless application in its own temporary folder, steps it by hand and turns test calls
 * into input events. The constructor builds the application, starts it on a bare node, attaches
 * the runtime and then adds the game's types and autoloads. Touches, drags, keys and clicks all
 * pass through one send method, which hands each event to the input layer at once, while the clock
 * moves on only at the end of a stepped frame. The log collector at the end is independent of the
 * run and works through a scoped sink.
 */
#include "game_test_env.hpp"

#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

#include "core/constants.hpp"
#include "engine/app/clock.hpp"
#include "engine/audio/audio_server.hpp"
#include "engine/core/class_db.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_event_key.hpp"
#include "engine/input/input_event_mouse.hpp"
#include "engine/input/input_event_touch.hpp"
#include "engine/input/keys.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/packed_scene.hpp"
#include "engine/scene/resource_loader.hpp"
#include "engine/ui/control.hpp"
#include "game_types.hpp"
#include "world/world_types.hpp"

namespace game::testing {

namespace {
// A folder no other test or process has: process ids come round again, and a folder named
// after one may be left over, save files and all, from a run that was killed.
std::filesystem::path fresh_dir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "eg_game_test_XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so the string must be writable and
    // afterwards holds the name of the folder that was made.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder like " + pattern);
    return pattern;
}
}  // namespace

GameTestEnv::GameTestEnv(eg::Vector2i viewport, uint64_t seed, std::string res_dir) : dir_(fresh_dir()) {
    eg::AppOptions options;
    options.headless = true;
    options.viewport = viewport;
    options.seed = seed;
    options.user_dir = user_dir();
    options.res_dir = std::move(res_dir);
    options.start_time = 1735689600.0;
    app_ = std::make_unique<eg::Application>(std::move(options));
    // No game type is registered and no autoload installed at this point, so the tree starts on a
    // bare node that needs neither.
    auto placeholder = std::make_unique<eg::Node>();
    placeholder->set_name("Starting");
    app_->start(std::move(placeholder));
    runtime_ = std::make_unique<eg::EngineRuntime>(*app_);
    register_game_types(eg::ClassDB::singleton());
    register_world_types(eg::ClassDB::singleton());
    install_game_autoloads(app_->tree());
    // The lookup finds the autoload only after install_game_autoloads. The pointer is not owned
    // here, so it must not be used once app_ is gone.
    master_ = dynamic_cast<GameMaster*>(app_->tree().get_autoload("GameMaster"));
    master_->responsive_test_viewport(viewport);
}

GameTestEnv::~GameTestEnv() {
    // The runtime was built on a reference to the application, so it goes first. The folder
    // follows once both are gone, and the error code keeps a failed removal from throwing out of
    // the destructor.
    runtime_.reset();
    app_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

eg::AudioServer& GameTestEnv::audio() const { return *runtime_->audio(); }
eg::Renderer* GameTestEnv::renderer() const { return runtime_->renderer(); }

void GameTestEnv::frame() {
    eg::SceneTree& t = tree();
    // Input learns the frame number before the steps run, and the clock advances last, after the
    // end-of-frame flush.
    app_->input().set_frame(t.get_frame());
    t.physics_step(1.0 / 60.0);
    t.process_frame(1.0 / 60.0);
    t.flush_end_of_frame();
    app_->clock().advance_frame();
}

void GameTestEnv::frames(int count) {
    for (int i = 0; i < count; ++i) frame();
}

eg::Ref<eg::PackedScene> GameTestEnv::scene(const std::string& path) { return app_->resources().load_as<eg::PackedScene>(path); }

eg::Node* GameTestEnv::enter_world(const std::string& button) {
    master_->set_tree_world(button, scene(Constants::GARDEN), 272, 536);
    // The new world becomes the current scene during this frame, so the result is read only
    // afterwards.
    frame();
    return tree().get_current_scene();
}

void GameTestEnv::send(const eg::Ref<eg::InputEvent>& event) { app_->input().parse_input_event(event); }

void GameTestEnv::touch(eg::Vector2 at, bool pressed, int index) { send(eg::InputEventScreenTouch::make(index, pressed, at)); }

void GameTestEnv::drag(eg::Vector2 at, eg::Vector2 relative, eg::Vector2 velocity, int index) {
    auto d = std::make_shared<eg::InputEventScreenDrag>();
    d->index = index;
    d->position = at;
    d->relative = relative;
    // A move made within one frame of 1/60 s has this speed: 5 pixels give 300 pixels per second.
    d->velocity = velocity == eg::Vector2() ? relative * 60.0f : velocity;
    send(d);
}

void GameTestEnv::key(const std::string& key_name, bool pressed) {
    send(eg::InputEventKey::make(eg::key_from_name(key_name), pressed));
}

void GameTestEnv::click(eg::Vector2 at) {
    send(eg::InputEventMouseButton::make(eg::MouseButton::Left, true, at));
    send(eg::InputEventMouseButton::make(eg::MouseButton::Left, false, at));
}

void GameTestEnv::tap(eg::Vector2 at) {
    // No frame runs between press and release; a test that needs a finger held across frames calls
    // touch itself.
    touch(at, true);
    touch(at, false);
}

void GameTestEnv::tap_control(const eg::Node& control) {
    const auto* c = dynamic_cast<const eg::Control*>(&control);
    // A node that is not a Control has no rectangle to aim at, so nothing is sent and no error is
    // raised.
    if (!c) return;
    const eg::Rect2 r = c->get_global_rect();
    tap(r.position + r.size * 0.5f);
}

bool GameTestEnv::screenshot(const std::string& path) {
    eg::Renderer* r = renderer();
    if (!r) return false;
    r->draw_frame(tree());
    return r->save_png(path);
}

LogLines::LogLines()
    : sink_([this](eg::LogLevel level, std::string_view line) { lines_.push_back({level, std::string(line)}); }) {}

bool LogLines::contains(const std::string& text) const { return count(text) > 0; }

// Counts lines, not occurrences: a line that holds the text twice adds one, and an empty text
// matches every line.
int LogLines::count(const std::string& text) const {
    int n = 0;
    for (const auto& l : lines_)
        if (l.text.find(text) != std::string::npos) ++n;
    return n;
}

}  // namespace game::testing
