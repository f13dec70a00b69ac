// The one warning for a sound file that ends before its own headers say: it still plays what
// it has, and the line tells how much.
#pragma once

#include <cstdio>
#include <string>

#include "engine/core/log.hpp"

namespace eg {

inline void warn_cut_short(const std::string& kind, const std::string& path, double seconds) {
    char shown[32];
    std::snprintf(shown, sizeof shown, "%.1f", seconds);
    log_warning(kind + " sound '" + path + "' is cut short: only its first " + shown + " s play.");
}

}  // namespace eg
