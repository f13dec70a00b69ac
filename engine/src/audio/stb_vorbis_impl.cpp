// The Ogg Vorbis decoder itself: Debian's stb_vorbis header carries the whole implementation,
// compiled here exactly once. Its own warnings are not ours to fix.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wshadow"
#include "stb/stb_vorbis.h"
#pragma GCC diagnostic pop
