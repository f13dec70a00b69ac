// Fuzzes the garden layout reader with any text: what it accepts goes onto a tile map, whose
// solid cells (what physics collides with) must all answer as solid. The atlas comes from an
// empty folder, so it resolves to nothing.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/app/engine_runtime.hpp"
#include "engine/core/class_db.hpp"
#include "engine/core/log.hpp"
#include "engine/json/json_reader.hpp"
#include "engine/render/tile_map.hpp"
#include "engine/scene/resource_loader.hpp"

namespace {

struct Setup {
    std::string folder;
    eg::ScopedLogSink quiet{[](eg::LogLevel, std::string_view) {}, std::getenv("EG_FUZZ_LOG") != nullptr};
    Setup() {
        eg::register_engine_types(eg::ClassDB::singleton());
        const char* tmp = std::getenv("TMPDIR");
        folder = std::string(tmp && tmp[0] ? tmp : "/tmp") + "/eg-fuzz-layout-XXXXXX";
        if (!::mkdtemp(folder.data())) __builtin_trap();
    }
    ~Setup() { ::rmdir(folder.c_str()); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    std::optional<eg::Variant> value = eg::json::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!value) return 0;
    eg::ResourceLoader loader(setup.folder);
    eg::Ref<eg::TileLayout> layout = eg::TileLayout::from_variant(*value, loader, "fuzz.json");
    if (!layout) return 0;
    auto map = std::make_unique<eg::TileMap>();
    map->set_layout(layout);
    for (const eg::Vector2i& cell : map->get_solid_cells())
        if (!map->is_cell_solid(cell)) __builtin_trap();
    return 0;
}
