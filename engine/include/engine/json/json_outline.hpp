// The outline of a large JSON text: the members of its objects down to a given depth, each with
// the place of its value in the text, found in one quick pass that checks the whole text's form
// (strings and their escapes, brackets, separators, numbers, literals) without building any
// value. A part is parsed (Document::parse of its bytes) only when it is needed, so the
// scripture file's 66 books are found without parsing its 31,000 verses.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eg::json {

struct Outline {
    std::string key;                // the member's key, unescaped; empty for the top value
    size_t begin = 0, end = 0;      // the value's bytes in the text: [begin, end)
    bool object = false;            // the value is an object
    std::vector<Outline> members;   // an object's members within the depth, in text order

    // The member named `key` (the first in text order); null when there is none.
    const Outline* find(std::string_view key) const;
    // The value's bytes in `text` (the text it was outlined from).
    std::string_view in(std::string_view text) const { return text.substr(begin, end - begin); }
};

// The outline of `text` (UTF-8 JSON, nesting up to MAX_DEPTH) with the members of objects
// outlined `depth` levels down (1: the top object's members, their values not looked into).
// Nullopt with a short message and the byte offset in `*error` when the text is not JSON
// (malformed, invalid UTF-8, nested too deep).
std::optional<Outline> outline(std::string_view text, int depth, std::string* error = nullptr);

}  // namespace eg::json
