// Tells whether an Ogg file ends as its writer ended it: a download or copy cut off midway
// still decodes up to its last whole page, and the game says that it plays only part.
#pragma once

#include <cstdint>
#include <span>

namespace eg {

// True when the pages run to the end of the bytes and the last page does not carry the
// end-of-stream mark, or a page runs past the end. False for a whole stream, and for bytes
// whose page chain breaks before their end (damage of another kind, left to the decoder).
bool ogg_stream_cut_short(std::span<const uint8_t> bytes);

}  // namespace eg
