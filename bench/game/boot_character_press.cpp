// A character press on the main menu to the first drawn frame of the world, headless: the tap
// goes through the input layer, the selection composes the garden with the character and the
// dove, the switch runs at the end of the frame and the world is drawn. Goal: under 30 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "core/constants.hpp"
#include "core/game_master.hpp"
#include "engine/app/application.hpp"
#include "engine/app/engine_runtime.hpp"
#include "engine/core/class_db.hpp"
#include "engine/input/input_event_touch.hpp"
#include "engine/scene/packed_scene.hpp"
#include "engine/ui/control.hpp"
#include "game_types.hpp"

namespace {

constexpr const char* MENU = "Scenes/App/Pages/Main_Menu/Start_Index";

void BM_CharacterPressToFirstWorldFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    eg::AppOptions options;
    options.headless = true;
    options.viewport = eg::Vector2i(375, 812);
    options.seed = 7;
    options.res_dir = EG_RES_DIR;
    options.user_dir = (std::filesystem::temp_directory_path() / "eg_bench_press").string();
    eg::Application app(std::move(options));
    app.start(std::make_unique<eg::Node>());
    eg::EngineRuntime runtime(app);
    game::register_game_types(eg::ClassDB::singleton());
    game::install_game_autoloads(app.tree());
    // The metrics the boot screen would have set.
    if (auto* master = dynamic_cast<game::GameMaster*>(app.tree().get_autoload("GameMaster")))
        master->responsive_test_viewport(eg::Vector2i(375, 812));
    auto menu = app.resources().load_as<eg::PackedScene>(MENU);
    if (!menu || !app.resources().exists(game::Constants::GARDEN)) {
        state.SkipWithError("the menu or the garden is not packaged");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        app.tree().set_current_scene(menu->instantiate());
        app.step();  // the menu laid out and drawn
        auto* fire = dynamic_cast<eg::Control*>(app.tree().get_current_scene()->find_child("fire_button"));
        const eg::Rect2 r = fire->get_global_rect();
        const eg::Vector2 at = r.position + r.size * 0.5f;
        state.ResumeTiming();
        app.input().parse_input_event(eg::InputEventScreenTouch::make(0, true, at));
        app.input().parse_input_event(eg::InputEventScreenTouch::make(0, false, at));
        app.step();  // composition, the switch at the end of the frame, the world drawn
        benchmark::DoNotOptimize(app.tree().get_current_scene());
    }
    if (app.tree().get_current_scene()->get_name() == "Start_Index") state.SkipWithError("the press did not enter the world");
}
BENCHMARK(BM_CharacterPressToFirstWorldFrame)->Unit(benchmark::kMillisecond);

}  // namespace
