/*
 * Turns book, chapter, verse and language keys into the path of a spoken clip. verse_audio_path
 * appends the parts in order, sending language and book through title_case for the folders and
 * using the raw keys in the file name. title_case decodes UTF-8 to code points, cuts them into
 * words and encodes them back, so accented letters stay whole.
 */
#include "reader/speech/narration_path.hpp"

#include <utf8proc.h>

#include <vector>

#include "reader/speech/utf8.hpp"

namespace game::speech {

namespace {

bool is_letter(utf8proc_int32_t c) {
    const auto cat = utf8proc_category(c);
    return cat >= UTF8PROC_CATEGORY_LU && cat <= UTF8PROC_CATEGORY_LO;
}
bool is_digit(utf8proc_int32_t c) { return c >= '0' && c <= '9'; }
bool is_small(utf8proc_int32_t c) { return c >= 'a' && c <= 'z'; }

}  // namespace

std::string title_case(std::string_view text) {
    const std::vector<utf8proc_int32_t> chars = decode_utf8(text);
    std::vector<std::vector<utf8proc_int32_t>> words(1);
    for (size_t i = 0; i < chars.size(); ++i) {
        const utf8proc_int32_t c = chars[i];
        if (c == ' ' || c == '_') {
            // A run of blanks opens one word only; a trailing blank leaves an empty last word,
            // skipped when joining.
            if (!words.back().empty()) words.emplace_back();
            continue;
        }
        if (i > 0 && !words.back().empty()) {
            const utf8proc_int32_t before = chars[i - 1];
            const bool digit_after_letter = is_letter(before) && is_digit(c);
            // "1samuel" becomes "1 Samuel", while "3D" stays whole because no small letter follows
            // the D.
            const bool letter_after_digit =
                is_digit(before) && is_letter(c) && i + 1 < chars.size() && is_small(chars[i + 1]);
            if (digit_after_letter || letter_after_digit) words.emplace_back();
        }
        words.back().push_back(c);
    }
    std::string out;
    for (const auto& word : words) {
        if (word.empty()) continue;
        if (!out.empty()) out.push_back(' ');
        // Only the first character changes; later ones keep their case, so "LORD" stays "LORD".
        append_utf8(utf8proc_toupper(word[0]), out);
        for (size_t k = 1; k < word.size(); ++k) append_utf8(word[k], out);
    }
    return out;
}

std::string verse_audio_path(std::string_view book, std::string_view chapter, std::string_view verse,
                             std::string_view language) {
    // Chapter "3", verse "4" of "1 samuel" in "english" ends in "English/1 Samuel/Ch_3/1
    // samuel_ch_3_v_4_english.ogg".
    std::string path = VERSE_AUDIO_DIRECTORY;
    path += title_case(language);
    path += '/';
    path += title_case(book);
    path += "/Ch_";
    path += chapter;
    path += '/';
    path += book;
    path += "_ch_";
    path += chapter;
    path += "_v_";
    path += verse;
    path += '_';
    path += language;
    path += ".ogg";
    return path;
}

}  // namespace game::speech
