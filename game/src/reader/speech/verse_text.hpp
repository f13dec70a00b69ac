// The text a verse is spoken from: the same for the narration tool, which speaks the packaged
// clips, and for the reader, which speaks on the device every verse without a clip.
// Plain C++ and utf8proc only, so that the host tool can build it without the engine.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game::speech {

// `text` as the voice should read it: the 1909 spelling's lone accented vowels ("á Dios",
// "dos ó tres") lose their accent, which the Spanish voice would say as "a acentuada", and
// words in capitals ("EN el principio", "JEHOVÁ"), which it would spell out letter by letter,
// keep only their initial capital. Runs of white space become one blank.
std::string spoken_text(std::string_view text);

// The spoken text with, for each of its bytes and one past its end, the offset in `text` of
// the byte it came from, so that a word the voice says can be found again on the page.
struct Mapped_Text {
    std::string text;
    std::vector<uint32_t> source;  // text.size() + 1 offsets into the original
};
Mapped_Text spoken_text_mapped(std::string_view text);

}  // namespace game::speech
