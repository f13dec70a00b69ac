/*
 * Steps through an Ogg file page by page without decoding it, and remembers whether the last whole
 * page had the end-of-stream flag. Empty input counts as cut short.
 */
#include "audio/ogg_stream_end.hpp"

#include <cstring>

namespace eg {
namespace {

constexpr size_t PAGE_HEADER = 27;      // "OggS" up to the segment count
constexpr uint8_t END_OF_STREAM = 0x04;  // header type flag of the last page

}  // namespace

bool ogg_stream_cut_short(std::span<const uint8_t> bytes) {
    size_t pos = 0;
    bool ended = false;
    while (pos < bytes.size()) {
        if (bytes.size() - pos < PAGE_HEADER) return true;
        if (std::memcmp(bytes.data() + pos, "OggS", 4) != 0) return false;
        const size_t segments = bytes[pos + 26];
        size_t page = PAGE_HEADER + segments;
        if (bytes.size() - pos < page) return true;
        // Each table byte is one segment's length: segments of 255 and 10 bytes make a page of 27
        // + 2 + 265 = 294.
        for (size_t s = 0; s < segments; ++s) page += bytes[pos + PAGE_HEADER + s];
        if (bytes.size() - pos < page) return true;
        ended = (bytes[pos + 5] & END_OF_STREAM) != 0;
        pos += page;
    }
    return !ended;
}

}  // namespace eg
