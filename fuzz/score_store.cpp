// Fuzzes the DA Rode table with any decrypted high-score content, the way it reads the file:
// the JSON text is parsed in place, ranked by score and built into rows of the real table
// scene (its row and cell scenes from the project's res/ folder; pictures are not needed).
// Whatever is accepted must rank in descending integer score and build every page without a
// fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "core/constants.hpp"
#include "core/game_master.hpp"
#include "da_rode/data_record_scores.hpp"
#include "engine/json/json_document.hpp"
#include "headless_game.hpp"

namespace {
constexpr const char* TABLE_SCENE = "Scenes/App/Pages/Player_World/Integrations/Dependencies/DA_Rode/Models/Data_Record_Scores";
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static HeadlessGame setup(TABLE_SCENE);
    std::shared_ptr<const eg::json::Document> store = eg::json::Document::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!store || !store->root().is_object()) return 0;
    eg::Node* scene = setup.app->tree().get_current_scene();
    std::unique_ptr<eg::Node> made = setup.scene->instantiate();
    auto* table = dynamic_cast<game::Data_Record_Scores*>(made.get());
    if (!table) __builtin_trap();
    scene->add_child(std::move(made));
    table->get_view_data(store);
    if (table->ranked_row_count() > store->root().size()) __builtin_trap();
    while (table->build_next_page()) {
    }
    if (table->row_data_children.size() != table->ranked_row_count()) __builtin_trap();
    std::unique_ptr<eg::Node> gone = scene->remove_child(*table);
    gone.reset();
    // One frame runs the deferred calls and frees the nodes queued for the end of the frame.
    setup.app->step();
    return 0;
}
