// Element Garden: entry point. Reads the command line (test screen sizes may be given by name,
// e.g. --viewport iphone_11), starts the engine with every module, adds the game's autoloads
// and enters the boot screen. Natively it runs the main loop itself; in the browser the page
// calls one frame per animation frame after main has returned.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/game_master.hpp"
#include "engine/app/application.hpp"
#include "engine/app/engine_runtime.hpp"
#include "engine/core/class_db.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/packed_scene.hpp"
#include "game_types.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <malloc.h>

#include "engine/app/tree_dump.hpp"
#endif

namespace {

// Replaces a named test size after --viewport by its "WxH" form; remembers it for GameMaster.
std::vector<std::string> resolve_named_viewport(std::vector<std::string> args, std::optional<eg::Vector2i>& test_size) {
    for (size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] != "--viewport") continue;
        if (auto named = game::GameMaster::named_test_view(args[i + 1])) {
            args[i + 1] = std::to_string(named->x) + "x" + std::to_string(named->y);
        }
        size_t x = args[i + 1].find('x');
        if (x != std::string::npos) {
            try {
                test_size = eg::Vector2i(std::stoi(args[i + 1].substr(0, x)), std::stoi(args[i + 1].substr(x + 1)));
            } catch (...) {
                test_size.reset();  // the command line parser reports the bad value
            }
        }
    }
    return args;
}

// The running game: the application and the engine's modules on it (which leave first).
struct Game {
    explicit Game(eg::AppOptions options) : app(std::move(options)) {}
    eg::Application app;
    std::unique_ptr<eg::EngineRuntime> runtime;
};

#ifdef __EMSCRIPTEN__
// The page's game outlives main: the browser drives it from then on.
std::unique_ptr<Game>& page_game() {
    static std::unique_ptr<Game> game;
    return game;
}

void page_frame(void* running) {
    auto* game = static_cast<Game*>(running);
    if (game->app.step()) return;
    emscripten_cancel_main_loop();
    game->app.finish();
}
#endif

}  // namespace

#ifdef __EMSCRIPTEN__
// For the page's tests: the tree dump of the last frame, written to `path` in the page's files.
extern "C" EMSCRIPTEN_KEEPALIVE int eg_write_tree_dump(const char* path) {
    Game* game = page_game().get();
    if (!game || !path) return 0;
    const int64_t frame = game->app.get_frame() > 0 ? game->app.get_frame() - 1 : 0;
    return eg::write_tree_dump(game->app.tree(), &game->app.geometry(), frame, path) ? 1 : 0;
}

// For the page's benchmark: the heap's bytes in use, and the frames run so far.
extern "C" EMSCRIPTEN_KEEPALIVE double eg_heap_in_use() { return static_cast<double>(mallinfo().uordblks); }
extern "C" EMSCRIPTEN_KEEPALIVE double eg_frames() {
    Game* game = page_game().get();
    return game ? static_cast<double>(game->app.get_frame()) : 0.0;
}
#endif

int main(int argc, char** argv) {
    std::optional<eg::Vector2i> test_size;
    std::vector<std::string> args = resolve_named_viewport(std::vector<std::string>(argv, argv + argc), test_size);
    std::optional<eg::AppOptions> options = eg::parse_command_line(args);
    if (!options) return eg::Application::EXIT_BAD_SCRIPT;

    auto game = std::make_unique<Game>(std::move(*options));
    eg::Application& app = game->app;
    // A placeholder first scene: the boot screen enters once every service is in place.
    auto placeholder = std::make_unique<eg::Node>();
    placeholder->set_name("Starting");
    if (!app.start(std::move(placeholder))) return app.exit_code();

    game->runtime = std::make_unique<eg::EngineRuntime>(app);
    if (!game->runtime->started()) return app.exit_code();
    game::register_game_types(eg::ClassDB::singleton());
    game::install_game_autoloads(app.tree());
    if (auto* master = dynamic_cast<game::GameMaster*>(app.tree().get_autoload("GameMaster")))
        master->set_launch_test_viewport(test_size);

    auto make_boot = [&app]() -> std::unique_ptr<eg::Node> {
        auto boot = app.resources().load_as<eg::PackedScene>(game::FIRST_SCENE);
        return boot ? boot->instantiate() : nullptr;
    };
    app.set_restart_scene(make_boot);
    std::unique_ptr<eg::Node> first = make_boot();
    if (!first) {
        // Without it there is nothing to show: an empty tree would run for ever.
        eg::log_error(std::string("The boot screen could not be loaded: ") + game::FIRST_SCENE);
        return eg::Application::EXIT_FAILED;
    }
    app.tree().set_current_scene(std::move(first));
#ifdef __EMSCRIPTEN__
    Game* running = game.get();
    page_game() = std::move(game);
    emscripten_set_main_loop_arg(page_frame, running, 0, 0);
    return 0;
#else
    return app.run();
#endif
}
