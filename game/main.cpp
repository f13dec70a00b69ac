// Element Garden: entry point. Reads the command line, starts the engine's main loop with a
// small built-in demo scene (until the game's own scenes take over) and runs it.
#include <memory>
#include <string>
#include <vector>

#include "engine/app/application.hpp"
#include "engine/core/timer.hpp"

namespace {

// A plain node tree that shows the loop running: a root, a repeating timer and a holder.
std::unique_ptr<eg::Node> make_demo_scene() {
    auto root = std::make_unique<eg::Node>();
    root->set_name("Demo");
    auto& timer = root->add_new_child<eg::Timer>("tick");
    timer.set_wait_time(1.0);
    timer.set_autostart(true);
    timer.set_owner(root.get());
    auto& holder = root->add_new_child<eg::Node>("content");
    holder.set_owner(root.get());
    return root;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv, argv + argc);
    std::optional<eg::AppOptions> options = eg::parse_command_line(args);
    if (!options) return eg::Application::EXIT_BAD_SCRIPT;
    eg::Application app(std::move(*options));
    if (!app.start(make_demo_scene())) return app.exit_code();
    return app.run();
}
