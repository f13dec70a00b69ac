/*
 * Turns a verse into the text to be voiced while remembering where each output byte came from. The
 * text is decoded into code points, whole words are rewritten in place, and a second pass encodes
 * the result and squeezes white space. Each rewrite swaps one code point for one other, so a
 * character's index still finds its original byte offset even where its encoded length changes.
 */
#include "reader/speech/verse_text.hpp"

#include <utf8proc.h>

#include <vector>

#include "reader/speech/utf8.hpp"

namespace game::speech {

namespace {

bool is_letter(utf8proc_int32_t c) {
    switch (utf8proc_category(c)) {
        case UTF8PROC_CATEGORY_LU:
        case UTF8PROC_CATEGORY_LL:
        case UTF8PROC_CATEGORY_LT:
        case UTF8PROC_CATEGORY_LM:
        case UTF8PROC_CATEGORY_LO: return true;
        default: return false;
    }
}
bool is_digit(utf8proc_int32_t c) {
    const auto cat = utf8proc_category(c);
    return cat == UTF8PROC_CATEGORY_ND || cat == UTF8PROC_CATEGORY_NL || cat == UTF8PROC_CATEGORY_NO;
}
// A character of a word: letters, digits and the underscore.
bool is_word(utf8proc_int32_t c) { return is_letter(c) || is_digit(c) || c == '_'; }
// Tab, line feed and their like are control characters to Unicode, not space separators, hence the
// explicit list.
bool is_space(utf8proc_int32_t c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v' ||
           utf8proc_category(c) == UTF8PROC_CATEGORY_ZS || c == 0x2028 || c == 0x2029 || c == 0x85;
}

// The plain vowel of a lone accented one, or 0.
utf8proc_int32_t plain_vowel(utf8proc_int32_t c) {
    switch (c) {
        case 0xE1: return 'a';
        case 0xE9: return 'e';
        case 0xF3: return 'o';
        case 0xFA: return 'u';
        case 0xC1: return 'A';
        case 0xC9: return 'E';
        case 0xD3: return 'O';
        case 0xDA: return 'U';
        default: return 0;
    }
}

}  // namespace

std::string spoken_text(std::string_view text) { return spoken_text_mapped(text).text; }

Mapped_Text spoken_text_mapped(std::string_view text) {
    std::vector<uint32_t> starts;  // byte offset in `text` of each character
    std::vector<utf8proc_int32_t> chars = decode_utf8(text, &starts);
    const size_t n = chars.size();
    for (size_t i = 0; i < n;) {
        if (!is_word(chars[i])) {
            ++i;
            continue;
        }
        size_t end = i;
        bool letters_only = true;
        for (; end < n && is_word(chars[end]); ++end) letters_only = letters_only && is_letter(chars[end]);
        const size_t length = end - i;
        // Only a vowel standing alone loses its accent: "más" keeps it, being a word of three
        // characters.
        if (length == 1) {
            if (utf8proc_int32_t plain = plain_vowel(chars[i])) chars[i] = plain;
        } else if (letters_only) {
            bool cased = false, lower = false;
            for (size_t k = i; k < end; ++k) {
                const auto cat = utf8proc_category(chars[k]);
                lower = lower || cat == UTF8PROC_CATEGORY_LL;
                cased = cased || cat == UTF8PROC_CATEGORY_LU || cat == UTF8PROC_CATEGORY_LT;
            }
            // Needs a capital and no small letter, so "Dios" and words in scripts without case
            // stay as they are, while "JEHOVÁ" becomes "Jehová".
            if (cased && !lower) {
                chars[i] = utf8proc_totitle(chars[i]);
                for (size_t k = i + 1; k < end; ++k) chars[k] = utf8proc_tolower(chars[k]);
            }
        }
        i = end;
    }
    Mapped_Text out;
    out.text.reserve(text.size());
    out.source.reserve(text.size() + 1);
    bool in_space = false;
    for (size_t k = 0; k < n; ++k) {
        const utf8proc_int32_t c = chars[k];
        if (is_space(c)) {
            if (!in_space) {
                out.text.push_back(' ');
                out.source.push_back(starts[k]);
            }
            in_space = true;
            continue;
        }
        in_space = false;
        append_utf8(c, out.text);
        // Adds one entry for each byte just written, all pointing at the character's first
        // original byte. "á  Dios" with two blanks gives "a Dios" with sources 0, 2, 4, 5, 6, 7
        // and, from the push after the loop, 8.
        out.source.resize(out.text.size(), starts[k]);
    }
    out.source.push_back(static_cast<uint32_t>(text.size()));
    return out;
}

}  // namespace game::speech
