// Where a verse's packaged narration lies, named from the book, chapter and verse keys and the
// language; shared by the narration tool, which writes the clips, and the reader, which plays
// them. Plain C++ and utf8proc only.
#pragma once

#include <string>
#include <string_view>

namespace game::speech {

// The packaged folder of every verse clip, ending in "/".
inline constexpr const char* VERSE_AUDIO_DIRECTORY =
    "Scenes/App/Pages/Player_World/Integrations/Dependencies/Bible/Bible_Audio/";

// An identifier turned into words: split at blanks and underscores, before a digit that
// follows a letter, and before a letter that follows a digit when a second small letter comes
// next; each word starts with a capital; joined by single blanks ("song of solomon" ->
// "Song Of Solomon", "1 samuel" -> "1 Samuel", "english" -> "English").
std::string title_case(std::string_view text);

// VERSE_AUDIO_DIRECTORY + "<Language>/<Book>/Ch_<chapter>/<book>_ch_<chapter>_v_<verse>_<language>.ogg",
// the folders in title case, the file name with the keys as they are.
std::string verse_audio_path(std::string_view book, std::string_view chapter, std::string_view verse,
                             std::string_view language);

}  // namespace game::speech
