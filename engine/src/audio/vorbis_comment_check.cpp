#include "audio/vorbis_comment_check.hpp"

#include <algorithm>
#include <cstring>
#include <vector>

namespace eg {
namespace {

constexpr size_t PAGE_HEADER = 27;      // "OggS" up to the segment count
constexpr size_t COMMENT_PREFIX = 7;    // packet type 3 and "vorbis"

// The second packet of the stream, gathered across pages; cut short where the bytes end.
std::vector<uint8_t> second_packet(std::span<const uint8_t> bytes) {
    std::vector<uint8_t> packet;
    int index = 0;  // packet that the next segment belongs to
    size_t pos = 0;
    while (index < 2 && pos + PAGE_HEADER <= bytes.size() && std::memcmp(bytes.data() + pos, "OggS", 4) == 0) {
        size_t segments = bytes[pos + 26];
        size_t body = pos + PAGE_HEADER + segments;
        if (body > bytes.size()) break;
        for (size_t s = 0; s < segments && index < 2; ++s) {
            size_t length = bytes[pos + PAGE_HEADER + s];
            if (index == 1) {
                size_t available = body < bytes.size() ? std::min(length, bytes.size() - body) : 0;
                packet.insert(packet.end(), bytes.begin() + static_cast<std::ptrdiff_t>(body),
                              bytes.begin() + static_cast<std::ptrdiff_t>(body + available));
            }
            body += length;
            if (length < 255) ++index;  // a short segment ends its packet
        }
        pos = body;
    }
    return packet;
}

}  // namespace

bool vorbis_comment_lengths_fit(std::span<const uint8_t> bytes) {
    std::vector<uint8_t> packet = second_packet(bytes);
    size_t pos = COMMENT_PREFIX;
    // The next length field, or false when the packet ends first (the decoder then reads a
    // negative length, which it refuses without allocating).
    auto next_length = [&](uint32_t& value) {
        if (pos + 4 > packet.size()) return false;
        value = static_cast<uint32_t>(packet[pos]) | static_cast<uint32_t>(packet[pos + 1]) << 8 |
                static_cast<uint32_t>(packet[pos + 2]) << 16 | static_cast<uint32_t>(packet[pos + 3]) << 24;
        pos += 4;
        return true;
    };
    auto left = [&] { return packet.size() - pos; };
    uint32_t vendor = 0;
    if (!next_length(vendor)) return true;
    if (vendor > left()) return false;
    pos += vendor;
    uint32_t count = 0;
    if (!next_length(count)) return true;
    if (count > left() / 4) return false;  // every comment needs at least its length
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t length = 0;
        if (!next_length(length)) return true;
        if (length > left()) return false;
        pos += length;
    }
    return true;
}

}  // namespace eg
