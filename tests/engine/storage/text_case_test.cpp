/*
 * Checks the case helpers on UTF-8 text. to_upper and to_lower change letters, accented ones
 * included, and leave digits, punctuation and malformed bytes as they are, so lowercase text
 * survives a trip through both. to_title_case also cuts identifiers into words.
 */
#include "engine/storage/text_case.hpp"

#include <gtest/gtest.h>

namespace eg {
namespace {

struct CaseCase {
    const char* text;
    const char* upper;
    const char* lower;
};

TEST(TextCase, ChangesOnlyLetters) {
    const CaseCase cases[] = {
        {"ñandú", "ÑANDÚ", "ñandú"},
        {"ÁRBOL", "ÁRBOL", "árbol"},
        {"Song of Solomon", "SONG OF SOLOMON", "song of solomon"},
        {"1 samuel: 2-3, ¿qué? ¡sí!", "1 SAMUEL: 2-3, ¿QUÉ? ¡SÍ!", "1 samuel: 2-3, ¿qué? ¡sí!"},
        {"Easy_ÉÎÕ 42", "EASY_ÉÎÕ 42", "easy_éîõ 42"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(to_upper(c.text), c.upper) << c.text;
        EXPECT_EQ(to_lower(c.text), c.lower) << c.text;
    }
}

TEST(TextCase, InvalidUtf8PassesThroughByteByByte) {
    // The literal is cut after \xff and \xc3 because a hex escape swallows every hex digit that
    // follows, and b and c are hex digits.
    const std::string bad = "a\xff" "b\xc3" "c\xed\xa0\x80" "ñ";
    EXPECT_EQ(to_upper(bad), "A\xff" "B\xc3" "C\xed\xa0\x80" "Ñ");
    EXPECT_EQ(to_lower(to_upper(bad)), bad);
}

TEST(TextCase, BookTitlesComeBackAfterUpperThenLower) {
    for (const char* key : {"genesis", "1 samuel", "song of solomon", "cantar de los cantares", "éxodo", "josué"})
        EXPECT_EQ(to_lower(to_upper(key)), key);
}

struct TitleCase {
    const char* text;
    const char* title;
};

TEST(TextCase, TitleCaseSplitsIdentifiersIntoCapitalisedWords) {
    // A letter followed by a digit always starts a new word here, but a digit lets go of the
    // letters after it only when two lowercase ones follow: 1samuel becomes 1 Samuel, while 2d,
    // 3Dx and the end of v1v stay joined.
    const TitleCase cases[] = {
        {"song of solomon", "Song Of Solomon"},
        {"1 samuel", "1 Samuel"},
        {"english", "English"},
        {"spanish", "Spanish"},
        {"chapter_12", "Chapter 12"},
        {"ch12", "Ch 12"},
        {"1samuel", "1 Samuel"},
        {"abc2def", "Abc 2 Def"},
        {"2d", "2d"},
        {"3Dx", "3Dx"},
        {"v1v", "V 1v"},
        {"  two   blanks__and_underscores_ ", "Two Blanks And Underscores"},
        {"ñandú grande", "Ñandú Grande"},
        {"", ""},
        {"_ _", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(to_title_case(c.text), c.title) << c.text;
}

}  // namespace
}  // namespace eg
