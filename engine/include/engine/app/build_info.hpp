// What kind of build is running: a debug build (development runs) or a release build.
#pragma once

namespace eg {

struct BuildInfo {
#ifdef NDEBUG
    bool debug = false;
#else
    bool debug = true;
#endif
    // True in a debug build.
    bool is_debug_build() const { return debug; }
};

}  // namespace eg
