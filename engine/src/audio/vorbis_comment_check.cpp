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
    if (packet.empty()) return true;
    size_t pos = COMMENT_PREFIX;
    auto left = [&] { return pos < packet.size() ? packet.size() - pos : 0; };
    // Reads the next length field and checks that what is left holds `unit` bytes for each
    // unit it counts; a field cut short is damage too (the decoder would read it as huge).
    auto next_fits = [&](uint32_t& value, size_t unit) {
        if (left() < 4) return false;
        value = static_cast<uint32_t>(packet[pos]) | static_cast<uint32_t>(packet[pos + 1]) << 8 |
                static_cast<uint32_t>(packet[pos + 2]) << 16 | static_cast<uint32_t>(packet[pos + 3]) << 24;
        pos += 4;
        return value <= left() / unit;
    };
    uint32_t vendor = 0;
    if (!next_fits(vendor, 1)) return false;
    pos += vendor;
    uint32_t count = 0;
    if (!next_fits(count, 4)) return false;  // every comment needs at least its length
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t length = 0;
        if (!next_fits(length, 1)) return false;
        pos += length;
    }
    return true;
}

}  // namespace eg
