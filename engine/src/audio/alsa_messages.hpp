// ALSA's own error lines: quiet for the life of the process, so that a machine without a sound
// card shows the engine's one warning (which carries SDL's summary of the cause) and not a
// dozen lines of ALSA's configuration search before it.
#pragma once

namespace eg {

// Replaces ALSA's error printer with one that drops the lines. Safe to call more than once;
// does nothing in builds without ALSA.
void quiet_alsa_messages();

}  // namespace eg
