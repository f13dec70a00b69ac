/*
 * Checks UTF-8 in two ways: one function measures the single sequence at a position, the other
 * judges a whole string through simdjson.
 */
#include "utf8_scan.hpp"

#include <simdjson.h>

namespace eg::json {

size_t utf8_sequence_length(std::string_view text, size_t at) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[at + i]); };
    // The bound is tested before the byte is read, so a sequence cut short by the end of the text
    // yields 0.
    auto continuation = [&](size_t i) { return at + i < text.size() && (byte(i) & 0xC0) == 0x80; };
    // `at` must be below text.size(): the lead byte is read without a bound test.
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    // 0xC0 and 0xC1 are left out since they could only start overlong forms: C1 BF would spell
    // U+007F, which fits in one byte.
    if (lead >= 0xC2 && lead <= 0xDF) return continuation(1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (!continuation(1) || !continuation(2)) return 0;
        if (lead == 0xE0 && byte(1) < 0xA0) return 0;   // overlong
        if (lead == 0xED && byte(1) >= 0xA0) return 0;  // UTF-16 surrogate
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        if (!continuation(1) || !continuation(2) || !continuation(3)) return 0;
        if (lead == 0xF0 && byte(1) < 0x90) return 0;   // overlong
        if (lead == 0xF4 && byte(1) >= 0x90) return 0;  // above U+10FFFF
        return 4;
    }
    return 0;
}

bool is_valid_utf8(std::string_view text) {
    // simdjson's check: the same rules as utf8_sequence_length, many bytes at a time.
    return simdjson::validate_utf8(text.data(), text.size());
}

}  // namespace eg::json
