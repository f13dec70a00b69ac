/*
 * Splits a verse into words at blanks, notes which words close a clause, then cuts each clause
 * into parts of bounded length. Only the starts are returned, so a part runs on to the next offset
 * or to the end of the text. Scanning single bytes works for UTF-8 because ASCII blanks and marks
 * never occur inside a longer character.
 */
#include "reader/speech/verse_parts.hpp"

#include <string>

namespace game::speech {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool ends_clause(char c) { return c == ',' || c == ';' || c == ':' || c == '.' || c == '!' || c == '?'; }

// Closing quotes and brackets that may follow a clause's last mark: ' " ) ] and the curly
// quotes and guillemet in UTF-8.
size_t closing_after(std::string_view text, size_t at) {
    for (;;) {
        if (at < text.size() && (text[at] == '\'' || text[at] == '"' || text[at] == ')' || text[at] == ']')) {
            ++at;
            continue;
        }
        const std::string_view rest = text.substr(at);
        if (rest.substr(0, 3) == "\u2019" || rest.substr(0, 3) == "\u201D") {
            at += 3;
            continue;
        }
        if (rest.substr(0, 2) == "\u00BB") {
            at += 2;
            continue;
        }
        return at;
    }
}

}  // namespace

std::vector<uint32_t> verse_parts(std::string_view text) {
    // The words, and after which of them a clause ends.
    std::vector<uint32_t> starts;
    std::vector<bool> clause_end;
    for (size_t i = 0; i < text.size();) {
        if (is_blank(text[i])) {
            ++i;
            continue;
        }
        starts.push_back(static_cast<uint32_t>(i));
        size_t end = i;
        while (end < text.size() && !is_blank(text[end])) ++end;
        bool ends = false;
        // A mark counts only if nothing but closing characters lies between it and the word's end:
        // in "1,000" the scan after the comma stops at 2, not 5, while "?!" succeeds on its second
        // mark.
        for (size_t k = i; k < end && !ends; ++k) ends = ends_clause(text[k]) && closing_after(text, k + 1) == end;
        clause_end.push_back(ends);
        i = end;
    }
    std::vector<uint32_t> out;
    for (size_t first = 0; first < starts.size();) {
        size_t last = first;  // the clause's words: [first, last]
        while (last + 1 < starts.size() && !clause_end[last]) ++last;
        const size_t words = last - first + 1;
        const size_t pieces = (words + PART_WORDS - 1) / PART_WORDS;
        // A clause of 23 words makes 3 pieces starting at words 0, 7 and 15, so 7, 8 and 8 words
        // rather than 10, 10 and 3.
        for (size_t p = 0; p < pieces; ++p) out.push_back(starts[first + p * words / pieces]);
        first = last + 1;
    }
    return out;
}

}  // namespace game::speech
