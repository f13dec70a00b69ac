// The slower second reader: it knows where text goes wrong (line and column) and keeps
// integers beyond 64 bits as Floats. The fast reader hands a document over to it only when
// it refuses one.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/variant.hpp"

namespace eg::json {

// Parses `text` with the same rules as json::parse; on failure `*error` (when given) tells
// the line and column, counted from 1.
std::optional<Variant> parse_precise(std::string_view text, std::string* error);

}  // namespace eg::json
