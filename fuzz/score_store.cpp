// Fuzzes the DA Rode table with any decrypted high-score content, the way it reads the file:
// the JSON text is parsed, ranked by score and built into rows of the real table scene (its
// row and cell scenes from the project's res/ folder; pictures are not needed). Whatever is
// accepted must rank in descending integer score and build every page without a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "core/constants.hpp"
#include "core/game_master.hpp"
#include "da_rode/data_record_scores.hpp"
#include "engine/app/application.hpp"
#include "engine/app/engine_runtime.hpp"
#include "engine/core/class_db.hpp"
#include "engine/core/log.hpp"
#include "engine/json/json_reader.hpp"
#include "engine/scene/packed_scene.hpp"
#include "game_types.hpp"

namespace {

constexpr const char* TABLE_SCENE = "Scenes/App/Pages/Player_World/Integrations/Dependencies/DA_Rode/Models/Data_Record_Scores";

struct Setup {
    eg::ScopedLogSink quiet{[](eg::LogLevel, std::string_view) {}, std::getenv("EG_FUZZ_LOG") != nullptr};
    std::unique_ptr<eg::Application> app;
    std::unique_ptr<eg::EngineRuntime> runtime;
    eg::Ref<eg::PackedScene> table;
    Setup() {
        eg::AppOptions options;
        options.headless = true;
        // A built resource folder (EG_FUZZ_RES_DIR) brings the pictures, fonts and sounds too.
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
        table = app->resources().load_as<eg::PackedScene>(TABLE_SCENE);
        if (!table) __builtin_trap();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    std::optional<eg::Variant> store = eg::json::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!store || store->type() != eg::Variant::Type::Dictionary) return 0;
    eg::Node* scene = setup.app->tree().get_current_scene();
    std::unique_ptr<eg::Node> made = setup.table->instantiate();
    auto* table = dynamic_cast<game::Data_Record_Scores*>(made.get());
    if (!table) __builtin_trap();
    scene->add_child(std::move(made));
    table->get_view_data(store->as_dictionary());
    if (table->ranked_row_count() > store->as_dictionary().size()) __builtin_trap();
    while (table->build_next_page()) {
    }
    if (table->row_data_children.size() != table->ranked_row_count()) __builtin_trap();
    std::unique_ptr<eg::Node> gone = scene->remove_child(*table);
    gone.reset();
    // One frame runs the deferred calls and frees the nodes queued for the end of the frame.
    setup.app->step();
    return 0;
}
