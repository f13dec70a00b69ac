// Launch to the first drawn frame of the boot screen, headless on the virtual clock: the main
// loop's services, every engine module, the game's classes and autoloads, the boot scene
// loaded and entered, and one whole frame (input, physics, per-frame work, drawing).
// Goal: under 30 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/app/application.hpp"
#include "engine/app/engine_runtime.hpp"
#include "engine/core/class_db.hpp"
#include "engine/scene/packed_scene.hpp"
#include "game_types.hpp"

namespace {

eg::AppOptions headless_options() {
    eg::AppOptions options;
    options.headless = true;
    options.viewport = eg::Vector2i(375, 812);
    options.seed = 7;
    options.res_dir = EG_RES_DIR;
    options.user_dir = (std::filesystem::temp_directory_path() / "eg_bench_boot").string();
    return options;
}

void BM_LaunchToFirstBootFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    for (auto _ : state) {
        eg::Application app(headless_options());
        auto placeholder = std::make_unique<eg::Node>();
        app.start(std::move(placeholder));
        eg::EngineRuntime runtime(app);
        game::register_game_types(eg::ClassDB::singleton());
        game::install_game_autoloads(app.tree());
        auto boot = app.resources().load_as<eg::PackedScene>(game::FIRST_SCENE);
        if (!boot) {
            state.SkipWithError("the boot scene is not packaged");
            return;
        }
        app.tree().set_current_scene(boot->instantiate());
        app.step();
        benchmark::DoNotOptimize(app.get_frame());
    }
}
BENCHMARK(BM_LaunchToFirstBootFrame)->Unit(benchmark::kMillisecond);

}  // namespace
