// Writes a finished buffer as a 16-bit PCM WAV or an Ogg Vorbis file (libsndfile).
#pragma once

#include <string>

#include "buffer.hpp"
#include "dsp.hpp"

namespace eg::sound {

enum class FileKind { WAV_PCM16, OGG_VORBIS };

// Writes `buffer` to `path` (parent folders are made), first under a temporary name that is
// renamed over `path` only when complete. `quality` (0..1) is the Vorbis quality; `rate` is the
// rate the file says its frames are at (the buffer itself does not know it). Returns
// false and logs a line naming the file on any failure; no partial file is left behind.
bool write_sound(const Buffer& buffer, const std::string& path, FileKind kind,
                 double quality = 0.35, int rate = SAMPLE_RATE);

}  // namespace eg::sound
