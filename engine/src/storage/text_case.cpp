/*
 * Changes the case of UTF-8 text, and turns identifier-like names into spaced titles. Text is
 * first split into units, each a code point or a stray byte; case mapping is applied to the code
 * points, while stray bytes pass through untouched. The title conversion also looks at
 * neighbouring units to decide where a word ends.
 */
#include "engine/storage/text_case.hpp"

#include <utf8proc.h>

#include <vector>

namespace eg {
namespace {

// One code point of a text, or one byte that is not UTF-8 (kept as it is).
struct Unit {
    utf8proc_int32_t code = -1;  // -1 for a stray byte
    std::string_view bytes;
};

// The units hold views into `text`, so its storage must outlive the returned vector.
std::vector<Unit> decode(std::string_view text) {
    std::vector<Unit> units;
    units.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        utf8proc_int32_t code = -1;
        auto n = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data() + i),
                                  static_cast<utf8proc_ssize_t>(text.size() - i), &code);
        // A byte that does not decode still advances by one, so the loop ends and decoding resumes
        // at the next byte.
        size_t length = n > 0 ? static_cast<size_t>(n) : 1;
        units.push_back({n > 0 ? code : -1, text.substr(i, length)});
        i += length;
    }
    return units;
}

void append_code(std::string& out, utf8proc_int32_t code) {
    utf8proc_uint8_t buf[4];
    auto n = utf8proc_encode_char(code, buf);
    out.append(reinterpret_cast<const char*>(buf), static_cast<size_t>(n));
}

template <class Map>
std::string map_letters(std::string_view text, Map map) {
    std::string out;
    out.reserve(text.size());
    for (const Unit& u : decode(text)) {
        if (u.code < 0) out += u.bytes;
        else append_code(out, map(u.code));
    }
    return out;
}

bool is_letter(const Unit& u) {
    if (u.code < 0) return false;
    switch (utf8proc_category(u.code)) {
        case UTF8PROC_CATEGORY_LU:
        case UTF8PROC_CATEGORY_LL:
        case UTF8PROC_CATEGORY_LT:
        case UTF8PROC_CATEGORY_LM:
        case UTF8PROC_CATEGORY_LO: return true;
        default: return false;
    }
}

bool is_small_letter(const Unit& u) { return u.code >= 0 && utf8proc_category(u.code) == UTF8PROC_CATEGORY_LL; }

bool is_digit(const Unit& u) { return u.code >= 0 && utf8proc_category(u.code) == UTF8PROC_CATEGORY_ND; }

}  // namespace

std::string to_upper(std::string_view text) { return map_letters(text, utf8proc_toupper); }

std::string to_lower(std::string_view text) { return map_letters(text, utf8proc_tolower); }

std::string to_title_case(std::string_view text) {
    const std::vector<Unit> units = decode(text);
    std::vector<std::string> words;
    std::string word;
    auto end_word = [&] {
        // The moved-from string has no guaranteed content, hence the clear that follows. Skipping
        // empty words makes runs of separators count as one: "__a__b" becomes "A B".
        if (!word.empty()) words.push_back(std::move(word));
        word.clear();
    };
    for (size_t i = 0; i < units.size(); ++i) {
        const Unit& u = units[i];
        if (u.code == ' ' || u.code == '_') {
            end_word();
            continue;
        }
        // A word in progress means the previous unit belongs to it, so units[i - 1] exists and is
        // not a separator.
        if (!word.empty()) {
            const Unit& prev = units[i - 1];
            const bool digit_after_letter = is_digit(u) && is_letter(prev);
            // "a second small letter": the letter itself and the one after it are both small.
            const bool letter_after_digit =
                is_small_letter(u) && is_digit(prev) && i + 1 < units.size() && is_small_letter(units[i + 1]);
            if (digit_after_letter || letter_after_digit) end_word();
        }
        // Title case differs from upper case for digraph letters such as "ǆ". Later letters keep
        // their case, so "myHTTP" becomes "MyHTTP".
        if (word.empty() && u.code >= 0) append_code(word, utf8proc_totitle(u.code));
        else word += u.bytes;
    }
    end_word();
    std::string out;
    for (size_t i = 0; i < words.size(); ++i) {
        if (i) out += ' ';
        out += words[i];
    }
    return out;
}

}  // namespace eg
