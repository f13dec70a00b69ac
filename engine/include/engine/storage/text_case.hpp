// Unicode case changes of UTF-8 texts, and the title case that turns identifiers into words.
#pragma once

#include <string>
#include <string_view>

namespace eg {

// `text` with every letter in upper case ("ñandú" -> "ÑANDÚ"); digits, blanks and
// punctuation stay as they are. Bytes that are not UTF-8 are copied unchanged.
std::string to_upper(std::string_view text);

// `text` with every letter in lower case ("ÁRBOL" -> "árbol"); otherwise as to_upper.
std::string to_lower(std::string_view text);

// An identifier as words: splits at blanks and underscores, before a digit that follows a
// letter, and before a small letter that follows a digit when another small letter comes
// next; each word starts with a capital (the rest of it unchanged) and words are joined by
// single blanks, none at the ends. "song of solomon" -> "Song Of Solomon", "1 samuel" ->
// "1 Samuel", "chapter_12" -> "Chapter 12", "1samuel" -> "1 Samuel", "2d" -> "2d".
std::string to_title_case(std::string_view text);

}  // namespace eg
