// A verse cut into parts that are each quick to speak, for speech without threads: one part a
// frame keeps every frame short. Parts end at clause ends, where the voice pauses anyway; a
// long clause is cut further between words.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace game::speech {

// Words a part holds at most; a longer clause is cut into near-equal runs of words.
inline constexpr int PART_WORDS = 10;

// The byte offsets where the parts of `text` begin (each at a word), in order; nothing when
// the text has no word. A clause ends after ",", ";", ":", ".", "!" or "?" and any closing
// quotes or brackets, followed by a blank ("1,000" and "a.b" are single words).
std::vector<uint32_t> verse_parts(std::string_view text);

}  // namespace game::speech
