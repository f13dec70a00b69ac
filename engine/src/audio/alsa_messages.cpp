#include "audio/alsa_messages.hpp"

#ifdef EG_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif

namespace eg {

#ifdef EG_HAVE_ALSA
namespace {
// ALSA calls this from whichever thread hit the error (SDL's audio thread too), so it must
// not reach the engine's log, which belongs to the main thread.
void drop_alsa_message(const char* /*file*/, int /*line*/, const char* /*function*/, int /*err*/,
                       const char* /*format*/, ...) {}
}  // namespace

// SDL opens libasound.so.2 itself; the library is loaded once per process, so the printer set
// here is the one SDL's calls reach.
void quiet_alsa_messages() { snd_lib_error_set_handler(&drop_alsa_message); }
#else
void quiet_alsa_messages() {}
#endif

}  // namespace eg
