// Element Garden: entry point. Reads the command line (test screen sizes may be given by name,
// e.g. --viewport iphone_11), starts the engine with every module, adds the game's autoloads
// and enters the boot screen.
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

}  // namespace

int main(int argc, char** argv) {
    std::optional<eg::Vector2i> test_size;
    std::vector<std::string> args = resolve_named_viewport(std::vector<std::string>(argv, argv + argc), test_size);
    std::optional<eg::AppOptions> options = eg::parse_command_line(args);
    if (!options) return eg::Application::EXIT_BAD_SCRIPT;

    eg::Application app(std::move(*options));
    // A placeholder first scene: the boot screen enters once every service is in place.
    auto placeholder = std::make_unique<eg::Node>();
    placeholder->set_name("Starting");
    if (!app.start(std::move(placeholder))) return app.exit_code();

    eg::EngineRuntime runtime(app);
    if (!runtime.started()) return app.exit_code();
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
    return app.run();
}
