// engine-demo: the render and interface demos running on the engine alone, no game classes.
// Takes the game's command line (--headless, --viewport WxH, --frames N, --script FILE...),
// so it also shows how a program starts the engine.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/app_options.hpp"
#include "engine/app/application.hpp"
#include "engine/app/engine_runtime.hpp"
#include "engine/core/class_db.hpp"
#include "engine/core/scene_tree.hpp"
#include "examples/render_demo.hpp"
#include "examples/ui_demo.hpp"

int main(int argc, char** argv) {
    std::optional<eg::AppOptions> options = eg::parse_command_line(std::vector<std::string>(argv, argv + argc));
    if (!options) return eg::Application::EXIT_BAD_SCRIPT;

    eg::Application app(std::move(*options));
    // The demo is built once the renderer can load its pictures.
    auto placeholder = std::make_unique<eg::Node>();
    placeholder->set_name("Starting");
    if (!app.start(std::move(placeholder))) return app.exit_code();
    eg::EngineRuntime runtime(app);
    eg::register_render_demo_types(eg::ClassDB::singleton());

    const eg::Vector2i size = app.viewport_size();
    const eg::Vector2 screen(static_cast<float>(size.x), static_cast<float>(size.y));
    std::unique_ptr<eg::Node> demo = eg::make_render_demo(app.resources(), screen);
    eg::add_ui_demo(*demo, screen);
    app.tree().set_current_scene(std::move(demo));
    return app.run();
}
