// Fuzzes the automation script reader with any text: what it accepts has every step within the
// frame bound, and a last frame that covers them all.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/app/automation_script.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input_map.hpp"

namespace {

struct Setup {
    eg::InputMap map;
    eg::ScopedLogSink quiet{[](eg::LogLevel, std::string_view) {}, std::getenv("EG_FUZZ_LOG") != nullptr};
    Setup() { map.load_defaults(); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    std::string text(reinterpret_cast<const char*>(data), size);
    std::optional<eg::AutomationScript> script = eg::AutomationScript::parse(text, "fuzz", setup.map);
    if (!script) return 0;
    if (script->last_frame() > eg::AutomationScript::MAX_FRAME + 1) __builtin_trap();
    for (const eg::ScriptStep& step : script->steps()) {
        if (step.frame < 0 || step.frame > eg::AutomationScript::MAX_FRAME) __builtin_trap();
        if (step.frame > script->last_frame()) __builtin_trap();
    }
    return 0;
}
