// A verse cut into parts for speech without threads: at clause ends, and a long clause
// between words.
#include "reader/speech/verse_parts.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game::speech {
namespace {

// The parts as texts, each up to the next part's start.
std::vector<std::string> parts_of(const std::string& text) {
    std::vector<std::string> out;
    const std::vector<uint32_t> starts = verse_parts(text);
    for (size_t i = 0; i < starts.size(); ++i)
        out.push_back(text.substr(starts[i], (i + 1 < starts.size() ? starts[i + 1] : text.size()) - starts[i]));
    return out;
}

TEST(VerseParts, ClausesEndAtTheirMarksAndLongOnesBetweenWords) {
    struct Case {
        const char* text;
        std::vector<std::string> parts;
    };
    const Case cases[] = {
        {"In the beginning God created the heaven and the earth.", {"In the beginning God created the heaven and the earth."}},
        {"And God said, Let there be light: and there was light.", {"And God said, ", "Let there be light: ", "and there was light."}},
        {"a; b. c! d? e", {"a; ", "b. ", "c! ", "d? ", "e"}},
        // No punctuation at all: 23 words in three near-equal runs.
        {"w1 w2 w3 w4 w5 w6 w7 w8 w9 w10 w11 w12 w13 w14 w15 w16 w17 w18 w19 w20 w21 w22 w23",
         {"w1 w2 w3 w4 w5 w6 w7 ", "w8 w9 w10 w11 w12 w13 w14 w15 ", "w16 w17 w18 w19 w20 w21 w22 w23"}},
        // One very long clause between short ones.
        {"Then, w1 w2 w3 w4 w5 w6 w7 w8 w9 w10 w11 w12, and so.",
         {"Then, ", "w1 w2 w3 w4 w5 w6 ", "w7 w8 w9 w10 w11 w12, ", "and so."}},
        // Digits: a comma or a point inside a number is no clause end.
        {"In the 600th year, about 1,000 men and 2.5 cubits, he went.", {"In the 600th year, ", "about 1,000 men and 2.5 cubits, ", "he went."}},
        // Quotes: a clause ends after the closing quote; an opening one starts the next part.
        {"And God said, \u201CLet there be light:\u201D and there was light.",
         {"And God said, ", "\u201CLet there be light:\u201D ", "and there was light."}},
        {"He said, \"Go.\" Then 'he' went.", {"He said, ", "\"Go.\" ", "Then 'he' went."}},
        {"\u00BFD\u00F3nde est\u00E1s? \u00A1Aqu\u00ED!", {"\u00BFD\u00F3nde est\u00E1s? ", "\u00A1Aqu\u00ED!"}},
        // A mark without a blank after it, and blanks around.
        {"  a,b c  ", {"a,b c  "}},
        {"   ", {}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(parts_of(c.text), c.parts) << c.text;
}

}  // namespace
}  // namespace game::speech
