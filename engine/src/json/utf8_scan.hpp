// Length of one well-formed UTF-8 sequence, for writers that must not emit broken text.
#pragma once

#include <cstddef>
#include <string_view>

namespace eg::json {

// Bytes of the well-formed UTF-8 sequence starting at `text[at]` (1 to 4); 0 when the bytes
// there are not one (stray continuation, overlong form, surrogate, above U+10FFFF, cut short).
size_t utf8_sequence_length(std::string_view text, size_t at);

// True when the whole of `text` is well-formed UTF-8.
bool is_valid_utf8(std::string_view text);

}  // namespace eg::json
