// Reads JSON text into a Variant tree: objects become ordered Dictionaries that keep their
// members in text order, arrays Arrays, whole numbers Int, other numbers Float.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/variant.hpp"

namespace eg::json {

// Deepest nesting of arrays and objects accepted; deeper text is refused, not recursed into.
constexpr size_t MAX_DEPTH = 512;

// Parses `text` (UTF-8). Objects keep member order (a repeated key keeps its first place and
// its last value); integers without fraction or exponent that fit 64 bits become Int, every
// other number Float. The text "null" gives a Nil value. Malformed text, invalid UTF-8 or
// nesting beyond MAX_DEPTH give nullopt, with a short message in `*error` when it is given.
std::optional<Variant> parse(std::string_view text, std::string* error = nullptr);

}  // namespace eg::json
