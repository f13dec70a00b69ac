// Shortest decimal texts of floating-point numbers that read back to the same value
// (printf-based: the browser build's library has no floating-point to_chars). Like the second
// reader's strtod, this assumes the C numeric locale, which the engine never changes.
#pragma once

#include <string>

namespace eg::json {

// The shortest text of `value` that strtod reads back exactly; whole values keep ".0".
// Only for finite values.
std::string double_text(double value);

// The shortest text of `value` that strtof reads back exactly; whole values have no fraction.
// Only for finite values.
std::string float_text(float value);

}  // namespace eg::json
