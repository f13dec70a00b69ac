// Writes a Variant tree as JSON text: the saved-file form (sorted keys, tab indentation), a
// readable form that keeps member order, and a one-line form for logs and dumps.
//
// Value forms: strings are escaped as JSON wants (quote, backslash, \b \f \n \r \t, other
// control characters as \u00XX); UTF-8 passes through, invalid UTF-8 bytes become U+FFFD so
// the text always reads back. Int as a whole number; Float in the shortest text that reads back
// the same, a whole Float keeping ".0" (4.0 -> "4.0") so that it reads back as a Float; NaN and
// infinities, which JSON cannot hold, as null. Vector2, Vector2i, Rect2 and Color as arrays of
// numbers ([x, y], [x, y, w, h], [r, g, b, a]), which Variant's conversions read back; a
// Resource as its path (null when it has none); an Object as its readable text, e.g.
// "<Node2D>". Dictionary keys that are not strings are written as their readable text.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/variant.hpp"

namespace eg::json {

// The text saved files hold: one member or element per line, one tab per nesting level,
// ": " between key and value, the keys of every object in ascending order of their bytes,
// "[]" and "{}" for empty containers, no newline at the end.
std::string stringify(const Variant& value);

// One line with no blanks, members in their own order, e.g. {"a":1,"b":[true,null]}.
std::string stringify_compact(const Variant& value);

// Like stringify but members keep their own order and each level is indented by `indent`.
std::string stringify_pretty(const Variant& value, std::string_view indent = "  ");

}  // namespace eg::json
