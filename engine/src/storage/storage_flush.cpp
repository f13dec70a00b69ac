#include "storage/storage_flush.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eg {

#ifdef __EMSCRIPTEN__
// The page's shell defines the copy; a page without one (a test harness) keeps files in memory.
EM_JS(void, eg_flush_user_folder, (), {
    if (Module["egFlushUserFolder"]) Module["egFlushUserFolder"]();
});

void flush_saved_files() { eg_flush_user_folder(); }
#else
void flush_saved_files() {}
#endif

}  // namespace eg
