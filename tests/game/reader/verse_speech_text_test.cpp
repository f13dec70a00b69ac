// The text verses are spoken from and the narration clips' paths: one implementation for the
// narration tool and the reader.
#include <gtest/gtest.h>

#include "reader/speech/narration_path.hpp"
#include "reader/speech/verse_text.hpp"

namespace game::speech {
namespace {

TEST(VerseSpeechText, LoneAccentedVowelsAndWordsInCapitals) {
    const std::pair<const char*, const char*> cases[] = {
        {"Y oró Jonás á Jehová", "Y oró Jonás a Jehová"},  // lone accent; words keep theirs
        {"dos ó tres, é hijos, ú otro", "dos o tres, e hijos, u otro"},
        {"Á Dios", "A Dios"},
        {"EN el principio", "En el principio"},  // the chapter's first word in capitals
        {"JEHOVÁ es mi pastor", "Jehová es mi pastor"},
        {"Y dijo Dios", "Y dijo Dios"},  // one capital letter stays
        {"I AM", "I Am"},
        {"ÉL2 y A1", "ÉL2 y A1"},  // runs with digits are not words in capitals
        {"tabs\tand\n\nlines", "tabs and lines"},
        {"", ""},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(spoken_text(text), expected) << text;
}

// Words with digits or underscores are left as they are, wherever these stand, and the words
// after them are still cleaned.
TEST(VerseSpeechText, WordsWithDigitsAndUnderscoresInEveryPosition) {
    const std::pair<const char*, const char*> cases[] = {
        {"12", "12"},
        {"600", "600"},
        {"2a", "2a"},
        {"a2", "a2"},
        {"a2b", "a2b"},
        {"a_b", "a_b"},
        {"_a", "_a"},
        {"a_", "a_"},
        {"__", "__"},
        {"1_2", "1_2"},
        {"ÁB_C", "ÁB_C"},
        {"JEHOVÁ1", "JEHOVÁ1"},
        {"á1 ó_", "á1 ó_"},
        {"3:16", "3:16"},
        {"EN 12 DIAS", "En 12 Dias"},
        {"a1 EN ó", "a1 En o"},
        {"600 años, y 2a_b ó tres", "600 años, y 2a_b o tres"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(spoken_text(text), expected) << text;
}

TEST(VerseSpeechText, TitleCaseOfFolderNames) {
    const std::pair<const char*, const char*> cases[] = {
        {"english", "English"}, {"song of solomon", "Song Of Solomon"}, {"1 samuel", "1 Samuel"},
        {"verse_audio", "Verse Audio"}, {"ch2", "Ch 2"}, {"a2b", "A 2b"}, {"a2bc", "A 2 Bc"}, {"  two  blanks ", "Two Blanks"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(title_case(text), expected) << text;
}

TEST(VerseSpeechText, NarrationPathsOfATwoWordAndANumberedBook) {
    EXPECT_EQ(verse_audio_path("song of solomon", "2", "4", "spanish"),
              "Scenes/App/Pages/Player_World/Integrations/Dependencies/Bible/Bible_Audio/"
              "Spanish/Song Of Solomon/Ch_2/song of solomon_ch_2_v_4_spanish.ogg");
    EXPECT_EQ(verse_audio_path("1 samuel", "17", "45", "english"),
              "Scenes/App/Pages/Player_World/Integrations/Dependencies/Bible/Bible_Audio/"
              "English/1 Samuel/Ch_17/1 samuel_ch_17_v_45_english.ogg");
}

}  // namespace
}  // namespace game::speech
