// A whole headless game for fuzz targets that drive game screens: the engine, the game's
// classes and autoloads, a quiet log (EG_FUZZ_LOG=1 shows why inputs were refused), and the
// scene `scene_path` loaded once. Scenes come from the project's res/ folder, or from a built
// resource folder named by EG_FUZZ_RES_DIR, which brings the pictures, fonts and sounds too.
#pragma once

#include <cstdlib>
#include <memory>
#include <string_view>

#include "engine/app/application.hpp"
#include "engine/app/engine_runtime.hpp"
#include "engine/core/class_db.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/packed_scene.hpp"
#include "game_types.hpp"

struct HeadlessGame {
    eg::ScopedLogSink quiet{[](eg::LogLevel, std::string_view) {}, std::getenv("EG_FUZZ_LOG") != nullptr};
    std::unique_ptr<eg::Application> app;
    std::unique_ptr<eg::EngineRuntime> runtime;
    eg::Ref<eg::PackedScene> scene;

    explicit HeadlessGame(const char* scene_path) {
        eg::AppOptions options;
        options.headless = true;
        const char* built = std::getenv("EG_FUZZ_RES_DIR");
        options.res_dir = built && *built ? built : EG_SOURCE_RES_DIR;
        options.viewport = eg::Vector2i(375, 812);
        app = std::make_unique<eg::Application>(options);
        auto root = std::make_unique<eg::Node>();
        root->set_name("Fuzz");
        if (!app->start(std::move(root))) __builtin_trap();
        runtime = std::make_unique<eg::EngineRuntime>(*app);
        game::register_game_types(eg::ClassDB::singleton());
        game::install_game_autoloads(app->tree());
        scene = app->resources().load_as<eg::PackedScene>(scene_path);
        if (!scene) __builtin_trap();
    }
};
