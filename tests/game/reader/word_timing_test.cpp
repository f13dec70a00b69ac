// When each shown word of a verse is said: the words a reader sees, the voice's reports
// mapped onto them (never thrown off by a word said but not shown, or shown but not said),
// and the timings file beside a packaged clip.
#include "reader/speech/word_timing.hpp"

#include <gtest/gtest.h>

#include "reader/speech/speaker.hpp"
#include "reader/speech/verse_text.hpp"

namespace game::speech {
namespace {

std::vector<std::string> words_of(std::string_view text) {
    std::vector<std::string> out;
    for (auto [b, e] : shown_words(text)) out.emplace_back(text.substr(b, e - b));
    return out;
}

TEST(WordTiming, TheShownWordsLeaveOutPunctuationAndQuotes) {
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"God said, “Let there be light,” and", {"God", "said", "Let", "there", "be", "light", "and"}},
        {"Pharaoh’s daughter — she", {"Pharaoh’s", "daughter", "she"}},
        {"dos ó tres; ¿Quién?", {"dos", "ó", "tres", "Quién"}},
        {"  EN el principio 600 ", {"EN", "el", "principio", "600"}},
        {"", {}},
        {"... !", {}},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(words_of(text), expected) << text;
}

TEST(WordTiming, ReportsTakeTheirWordsAndTheOthersAreSpreadBetween) {
    //                           0   4    9   13     20
    const std::string text = "And God saw the light.";
    // "saw" and "the" were run together by the voice: no report for "the".
    const std::vector<Voiced_Word> voiced = {{0, 100}, {4, 1000}, {8, 2000}, {16, 4000}};
    const std::vector<Word_Timing> t = word_timings(text, voiced, 6000);
    ASSERT_EQ(t.size(), 5u);
    EXPECT_EQ(t[0], (Word_Timing{100, 0, 3}));
    EXPECT_EQ(t[1], (Word_Timing{1000, 4, 7}));
    EXPECT_EQ(t[2], (Word_Timing{2000, 8, 11}));
    EXPECT_EQ(t[3].sample, 2000 + (4000 - 2000) * 4 / 8);  // halfway by place: "the" at 12 of 8..16
    EXPECT_EQ(t[4], (Word_Timing{4000, 16, 21}));
}

TEST(WordTiming, AReportOffThePageOrGoingBackNeverThrowsOffTheRest) {
    const std::string text = "In the beginning God created";
    const std::vector<Voiced_Word> voiced = {
        {0, 0},        // In
        {7, 5000},     // beginning
        {3, 6000},     // back to "the": a word said again
        {17, 4000},    // God, but earlier than the last sample taken
        {17, 9000},    // God
        {400, 20000},  // past the text (a verse number the voice said, say)
        {21, 12000},   // created
    };
    const std::vector<Word_Timing> t = word_timings(text, voiced, 15000);
    ASSERT_EQ(t.size(), 5u);
    const int64_t expected[] = {0, 5000 * 3 / 7, 5000, 9000, 12000};
    for (size_t i = 0; i < t.size(); ++i) EXPECT_EQ(t[i].sample, expected[i]) << i;
    // No reports at all: spread over the speech.
    const std::vector<Word_Timing> even = word_timings(text, {}, 28000);
    ASSERT_EQ(even.size(), 5u);
    EXPECT_EQ(even[0].sample, 0);
    for (size_t i = 1; i < even.size(); ++i) EXPECT_GT(even[i].sample, even[i - 1].sample);
    EXPECT_LT(even.back().sample, 28000);
}

TEST(WordTiming, TheVoiceOfEachLanguageReportsTheShownWords) {
    Speaker speaker;
    ASSERT_TRUE(speaker.ok());
    const std::pair<const char*, const char*> verses[] = {
        {"english", "In the beginning, God created 12 heavens."},
        {"spanish", "EN el principio crió Dios á los cielos, 600 años."},  // capitals and a lone accent
    };
    for (const auto& [language, text] : verses) {
        SCOPED_TRACE(language);
        std::vector<Word_Timing> t;
        const std::vector<float> clip = speaker.speak_verse(text, language, nullptr, &t);
        ASSERT_FALSE(clip.empty());
        const auto shown = shown_words(text);
        ASSERT_EQ(t.size(), shown.size());
        for (size_t i = 0; i < t.size(); ++i) {
            EXPECT_EQ(t[i].begin, shown[i].first);
            EXPECT_LT(t[i].sample, static_cast<int64_t>(clip.size()));
            if (i > 0) {
                EXPECT_GT(t[i].sample, t[i - 1].sample);
            }
        }
        // The first word starts after the clip's breath of lead-in (50 ms), not long after.
        EXPECT_GE(t[0].sample, 0.03 * VERSE_RATE);
        EXPECT_LE(t[0].sample, 0.15 * VERSE_RATE);
    }
}

TEST(WordTiming, TheTimingsFileRoundTripsAndDamageIsRefused) {
    const std::vector<Word_Timing> t = {{2205, 0, 2}, {6922, 3, 6}, {13213, 7, 16}};
    const std::string file = format_word_timings(t);
    EXPECT_EQ(file, "2205 0 2\n6922 3 6\n13213 7 16\n");
    EXPECT_EQ(parse_word_timings(file, 17), t);
    EXPECT_EQ(parse_word_timings("", 5), std::vector<Word_Timing>());
    const char* damaged[] = {"1 0 2\n0 3 4\n", "1 0 2\n2 1 4\n", "1 0 20\n", "1 2 2\n", "1 0\n", "1 0 2 3\n",
                             "-1 0 2\n", "+1 0 2\n", "1 0 x\n", "99999999999999999999 0 2\n"};
    for (const char* d : damaged) EXPECT_FALSE(parse_word_timings(d, 17)) << d;
    EXPECT_EQ(word_timings_path("Bible_Audio/English/Genesis/Ch_1/genesis_ch_1_v_1_english.ogg"),
              "Bible_Audio/English/Genesis/Ch_1/genesis_ch_1_v_1_english.words");
}

TEST(WordTiming, TheSpokenTextMapsBackToThePage) {
    const std::string text = "EN  el\tprincipio á";
    const Mapped_Text m = spoken_text_mapped(text);
    EXPECT_EQ(m.text, "En el principio a");
    ASSERT_EQ(m.source.size(), m.text.size() + 1);
    EXPECT_EQ(m.source[3], 4u);   // "el" after the two blanks
    EXPECT_EQ(m.source[6], 7u);   // "principio" after the tab
    EXPECT_EQ(m.source[16], 17u);  // "a" of "á"
    EXPECT_EQ(m.source.back(), text.size());
}

}  // namespace
}  // namespace game::speech
