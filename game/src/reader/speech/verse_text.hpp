// The text a verse is spoken from: the same for the narration tool, which speaks the packaged
// clips, and for the reader, which speaks on the device every verse without a clip.
// Plain C++ and utf8proc only, so that the host tool can build it without the engine.
#pragma once

#include <string>
#include <string_view>

namespace game::speech {

// `text` as the voice should read it: the 1909 spelling's lone accented vowels ("á Dios",
// "dos ó tres") lose their accent, which the Spanish voice would say as "a acentuada", and
// words in capitals ("EN el principio", "JEHOVÁ"), which it would spell out letter by letter,
// keep only their initial capital. Runs of white space become one blank.
std::string spoken_text(std::string_view text);

}  // namespace game::speech
