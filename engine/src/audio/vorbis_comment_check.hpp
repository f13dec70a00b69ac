// Checks the comment header of an Ogg Vorbis file before stb_vorbis reads it: the decoder
// allocates and fills whatever its length fields claim, so a damaged file could ask for
// gigabytes.
#pragma once

#include <cstdint>
#include <span>

namespace eg {

// False when a length in the comment header (the second packet: vendor text, comment count,
// each comment) is cut short or claims more bytes than the packet holds. True otherwise, also
// for bytes with no second packet at all: the decoder refuses those on its own.
bool vorbis_comment_lengths_fit(std::span<const uint8_t> bytes);

}  // namespace eg
