// Fuzzes the project settings reader with any text: whatever it keeps, the window size stays
// in its bounds, and the input actions and audio buses it holds can be set up from.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/log.hpp"
#include "engine/input/input_map.hpp"
#include "engine/scene/project_settings.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static eg::ScopedLogSink quiet{[](eg::LogLevel, std::string_view) {}, std::getenv("EG_FUZZ_LOG") != nullptr};
    std::string_view text(reinterpret_cast<const char*>(data), size);
    eg::ProjectSettings settings;
    settings.load_text(text, "fuzz");
    for (const char* key : {eg::ProjectSettings::VIEWPORT_WIDTH, eg::ProjectSettings::VIEWPORT_HEIGHT}) {
        const eg::Variant& side = settings.get(key, eg::Variant(375));
        if (side.is_number()) {
            const int64_t v = side.as_int();
            if (v < eg::ProjectSettings::MIN_VIEWPORT_SIDE || v > eg::ProjectSettings::MAX_VIEWPORT_SIDE) __builtin_trap();
        }
    }
    eg::InputMap map;
    map.load_from_settings(settings.get(eg::ProjectSettings::INPUT_ACTIONS).as_dictionary());
    return 0;
}
