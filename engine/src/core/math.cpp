/*
 * Turns six or eight hex digits, with or without a leading '#', into a Color; null or malformed
 * text gives a default Color.
 */
#include "engine/core/math.hpp"

#include <cstring>

namespace eg {
namespace {
int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

Color Color::from_hex(const char* text) {
    if (!text) return {};
    if (*text == '#') ++text;
    size_t n = std::strlen(text);
    if (n != 6 && n != 8) return {};
    // Alpha starts opaque for the six-digit form: "#FF8000" gives 255, 128, 0, 255.
    int v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < n / 2; ++i) {
        int hi = hex_digit(text[2 * i]), lo = hex_digit(text[2 * i + 1]);
        if (hi < 0 || lo < 0) return {};
        v[i] = hi * 16 + lo;
    }
    return from_rgba8(v[0], v[1], v[2], v[3]);
}

}  // namespace eg
