#include "number_text.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace eg::json {
namespace {

// Whole values below this are written out in full rather than with an exponent.
constexpr double WHOLE_FIXED_LIMIT = 1e15;

bool has_fraction_or_exponent(const char* text) { return std::strpbrk(text, ".eE") != nullptr; }

}  // namespace

std::string double_text(double value) {
    char buf[40];
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, value);
        if (std::strtod(buf, nullptr) == value) break;
    }
    // "1e+06" is the shortest text of a million, but "1000000.0" is the one people read.
    if (value == std::floor(value) && std::fabs(value) < WHOLE_FIXED_LIMIT) std::snprintf(buf, sizeof buf, "%.0f", value);
    std::string out = buf;
    if (!has_fraction_or_exponent(buf)) out += ".0";
    return out;
}

std::string float_text(float value) {
    char buf[40];
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, static_cast<double>(value));
        if (std::strtof(buf, nullptr) == value) break;
    }
    if (value == std::floor(value) && std::fabs(value) < static_cast<float>(WHOLE_FIXED_LIMIT))
        std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(value));
    return buf;
}

}  // namespace eg::json
