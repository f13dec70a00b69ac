// Fuzzes the JSON reader with any bytes. Whatever it accepts must survive the writers: the
// saved form and the one-line form read back to an equal value, and writing that again gives
// the same text. The outline must take what the reader takes, refuse what it refuses (numbers
// at the edge of the double range aside), and each outlined member's bytes must read alone.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/json/json_outline.hpp"
#include "engine/json/json_reader.hpp"
#include "engine/json/json_writer.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::optional<eg::Variant> value = eg::json::parse(text, &error);
    std::optional<eg::json::Outline> outline = eg::json::outline(text, 2);
    // The same verdict, but for numbers at the edge of the double range, where the reader's two
    // parsers do not always agree with each other (0e310 passes alone, not beside a big integer).
    if (value && !outline) __builtin_trap();
    if (outline && !value && error.find("umber") == std::string::npos) __builtin_trap();
    if (outline && value)
        for (const eg::json::Outline& m : outline->members) {
            if (!eg::json::parse(m.in(text))) __builtin_trap();
            for (const eg::json::Outline& inner : m.members)
                if (!eg::json::parse(inner.in(text))) __builtin_trap();
        }
    if (!value) {
        if (error.empty()) __builtin_trap();  // a refusal always says why
        return 0;
    }
    for (const std::string& written : {eg::json::stringify(*value), eg::json::stringify_compact(*value)}) {
        std::optional<eg::Variant> back = eg::json::parse(written);
        if (!back || !(*back == *value)) __builtin_trap();
    }
    std::optional<eg::Variant> back = eg::json::parse(eg::json::stringify(*value));
    if (eg::json::stringify(*back) != eg::json::stringify(*value)) __builtin_trap();
    return 0;
}
