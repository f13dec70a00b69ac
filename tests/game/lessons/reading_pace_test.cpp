// The alphabet strip against its narration: each letter pair reaches the reading point, and its
// frame, as its name starts in the clip (within a tenth of a second, every letter, both
// languages, every screen); the names measured in a clip; the strip at rest and at its end,
// its letters on the scroll's paper.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "../support/named_sizes.hpp"
#include "engine/audio/audio_stream_wav.hpp"
#include "engine/render/font.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/margin_container.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/scroll_bar.hpp"
#include "lesson_fixture.hpp"
#include "lessons/abc_draw.hpp"
#include "lessons/reading_pace.hpp"

namespace game {
namespace {

using eg::Vector2;
using testing::LessonTest;

class ReadingPaceTest : public LessonTest {
protected:
    eg::Label* pair(size_t i) const { return screen->get_letter_cells()->get_node_as<eg::Label>("cell_" + std::to_string(i)); }
    // The centre of pair `i` in the strip's content, in the strip's pixels.
    double content_centre(size_t i) const {
        const eg::Label* p = pair(i);
        return p->get_position().x + p->get_size().x * 0.5 + screen->get_letter_cells()->get_position().x;
    }
    // The visible strip on the screen.
    eg::Rect2 window() const { return strip()->get_global_rect(); }
    float strip_scale() const { return strip()->get_global_transform().get_scale().x; }
    float centre_x(const eg::Control* c) const { return centre_of(c).x; }
    // Where the letters of `label` are drawn on the screen (its text starts at its top-left).
    eg::Rect2 ink_of(const eg::Label* label) const {
        const eg::Ref<eg::Font> font = label->get_theme_font("font");
        const eg::Rect2 ink = font->get_ink_rect(label->get_text(), label->get_theme_font_size("font_size"));
        return eg::Rect2(label->get_global_rect().position + ink.position * strip_scale(), ink.size * strip_scale());
    }
    // The scroll picture's paper, between its rolls' ends: rows 26 to 166 of its 200.
    eg::Rect2 paper() const {
        const eg::Rect2 scroll = screen->get_scroll_picture()->get_global_rect();
        return eg::Rect2(scroll.position.x, scroll.position.y + scroll.size.y * 0.13f, scroll.size.x, scroll.size.y * 0.7f);
    }
};

TEST_F(ReadingPaceTest, EveryPairReachesTheReadingPointAsItsNameStartsInBothLanguagesOnEveryScreen) {
    for (const testing::NamedSize& named : testing::named_sizes()) {
        for (const char* language : {"english", "spanish"}) {
            SCOPED_TRACE(std::string(named.name) + " " + language);
            ASSERT_NO_FATAL_FAILURE(open(Scroll_Drawing::ABC_NAME, named.size));
            if (std::string(language) == "spanish") env->tap_control(*screen->get_lang_button());
            env->frame();
            // The names as the clip in use holds them, measured from its samples.
            const eg::Ref<eg::AudioStream> clip = std::string(language) == "spanish" ? screen->spanish_abc_stream : screen->english_abc_stream;
            const std::vector<Reading_Pace::Name> names = Reading_Pace::measure_names(clip.get(), 26);
            ASSERT_EQ(names.size(), 26u);
            const double pace = strip()->scroll_speed + strip()->adjusted_scroll_speed;
            double worst = 0.0;
            for (size_t i = 0; i < 26; ++i) {
                const double drift = Reading_Pace::drift_seconds(names, i, content_centre(i), screen->get_reading_point(), pace);
                EXPECT_LT(std::abs(drift), 0.1) << pair(i)->get_text();
                worst = std::max(worst, std::abs(drift));
                // Neighbours never touch.
                if (i > 0) {
                    EXPECT_LT(pair(i - 1)->get_global_rect().end().x, pair(i)->get_global_rect().position.x) << i;
                }
            }
            // The frame stands at the reading point, a pair wide.
            eg::Panel* mark = screen->get_reading_mark();
            ASSERT_NE(mark, nullptr);
            EXPECT_NEAR(centre_x(mark), window().position.x + screen->get_reading_point() * strip_scale(), 1.0);
            EXPECT_GT(mark->get_global_rect().size.x, pair(22)->get_global_rect().size.x);  // Ww, the widest
            if (std::string(language) == "english") {
                std::printf("[ pace     ] %-18s reading point %.0f px, worst drift %.3f s\n", named.name, screen->get_reading_point(), worst);
            }
        }
    }
}

TEST_F(ReadingPaceTest, PlayedThroughEachPairCrossesTheFrameAtItsNamesOnset) {
    // The strip and the narration as they run, frame by frame: the moment each pair's centre
    // passes the middle of the frame, against the clip's position then.
    for (const char* language : {"english", "spanish"}) {
        SCOPED_TRACE(language);
        ASSERT_NO_FATAL_FAILURE(open(Scroll_Drawing::ABC_NAME, {810, 1080}));
        const bool spanish = std::string(language) == "spanish";
        // Spanish: the first switch on a fresh screen starts its narration at once.
        if (spanish) env->tap_control(*screen->get_lang_button());
        else env->tap_control(*screen->get_play_button());
        const eg::Ref<eg::AudioStream> clip = spanish ? screen->spanish_abc_stream : screen->english_abc_stream;
        const std::vector<Reading_Pace::Name> names = Reading_Pace::measure_names(clip.get(), 26);
        ASSERT_EQ(names.size(), 26u);
        const float mark = centre_x(screen->get_reading_mark());
        std::vector<double> crossed(26, -1.0);
        std::vector<float> before(26);
        for (size_t i = 0; i < 26; ++i) before[i] = centre_x(pair(i));
        for (int f = 0; f < 1800 && crossed.back() < 0.0; ++f) {
            env->frame();
            for (size_t i = 0; i < 26; ++i) {
                const float now = centre_x(pair(i));
                if (crossed[i] < 0.0 && before[i] > mark && now <= mark) crossed[i] = narration()->get_playback_position();
                before[i] = now;
            }
        }
        double worst = 0.0;
        for (size_t i = 0; i < 26; ++i) {
            EXPECT_NEAR(crossed[i], names[i].onset, 0.1) << pair(i)->get_text();
            worst = std::max(worst, std::abs(crossed[i] - names[i].onset));
        }
        std::printf("[ pace     ] played through in %s: worst drift %.3f s\n", language, worst);
    }
}

TEST_F(ReadingPaceTest, AtRestTheFirstWordIsAtTheReadingPointAndAtTheEndTheLastIsWhole) {
    for (const testing::NamedSize& named : testing::named_sizes()) {
        for (const char* name : {Scroll_Drawing::ABC_NAME, Scroll_Drawing::NUMBERS_NAME}) {
            SCOPED_TRACE(std::string(named.name) + " " + name);
            ASSERT_NO_FATAL_FAILURE(open(name, named.size));
            env->frame();
            const bool abc = std::string(name) == Scroll_Drawing::ABC_NAME;
            eg::Label* label = screen->get_scroll_text();
            const eg::Ref<eg::Font> font = label->get_theme_font("font");
            const float scale = strip_scale();
            const float reading = window().position.x + static_cast<float>(screen->get_reading_point()) * scale;
            // The first and last word on the screen, at rest and at the end of the range.
            auto first_rect = [&] {
                if (abc) return pair(0)->get_global_rect();
                const Vector2 size = font->get_string_size("1", label->get_theme_font_size("font_size")) * scale;
                return eg::Rect2(label->get_global_rect().position, size);
            };
            auto last_rect = [&] {
                if (abc) return pair(25)->get_global_rect();
                const int size = label->get_theme_font_size("font_size");
                const float all = font->get_string_size(label->get_text(), size).x * scale;
                const Vector2 last = font->get_string_size("100", size) * scale;
                return eg::Rect2(label->get_global_rect().position + Vector2(all - last.x, 0), last);
            };
            // Every letter on the paper, and the reading frame too.
            std::vector<const eg::Label*> texts;
            if (abc) {
                for (size_t i = 0; i < 26; ++i) texts.push_back(pair(i));
            } else {
                texts.push_back(label);
            }
            for (const eg::Label* text : texts) {
                const eg::Rect2 ink = ink_of(text);
                EXPECT_GE(ink.position.y, paper().position.y) << text->get_text();
                EXPECT_LE(ink.end().y, paper().end().y) << text->get_text();
            }
            if (abc) {
                const eg::Rect2 mark = screen->get_reading_mark()->get_global_rect();
                EXPECT_GE(mark.position.y, paper().position.y - 0.5f);
                EXPECT_LE(mark.end().y, paper().end().y + 0.5f);
            }
            const eg::Rect2 first = first_rect();
            EXPECT_LE(first.position.x, reading);
            EXPECT_GE(first.end().x, reading);
            EXPECT_GE(first.position.x, window().position.x);
            strip()->set_offset(strip()->scroll_bar()->get_max());
            const eg::Rect2 last = last_rect();
            EXPECT_LE(last.position.x, reading + 1.0f);
            EXPECT_GE(last.end().x, reading - 1.0f);
            // Whole, clear of the rollers: inside the visible strip with a margin.
            EXPECT_GE(last.position.x, window().position.x + 4.0f);
            EXPECT_LE(last.end().x, window().end().x - 4.0f);
        }
    }
}

TEST(ReadingPace, NamesAreMeasuredFromTheClipsSound) {
    // Tones where names would be: one of two words with a short gap inside, one that runs
    // long and pushes the next one on.
    const int rate = 44100;
    struct Tone {
        double from, to;
    };
    const std::vector<Tone> tones{{0.5, 0.9}, {1.6, 1.8}, {1.84, 2.1}, {2.7, 3.9}, {3.95, 4.4}, {4.9, 5.3}};
    std::vector<float> samples(static_cast<size_t>(rate * 6), 0.0f);
    for (const Tone& t : tones)
        for (auto i = static_cast<size_t>(t.from * rate); i < static_cast<size_t>(t.to * rate); ++i)
            samples[i] = 0.5f * static_cast<float>(std::sin(static_cast<double>(i) * 0.05));
    // A little noise under the quiet level does not count.
    for (size_t i = 0; i < samples.size(); i += 97) samples[i] += 0.01f;
    eg::Ref<eg::AudioStreamWAV> clip = eg::AudioStreamWAV::from_samples(samples, 1, rate);
    const std::vector<Reading_Pace::Name> names = Reading_Pace::measure_names(clip.get(), 5);
    ASSERT_EQ(names.size(), 5u);
    const double onsets[] = {0.5, 1.6, 2.7, 3.95, 4.9};
    for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(names[i].onset, onsets[i], 0.011) << i;
    EXPECT_NEAR(names[1].end, 2.1, 0.011);
    // Too few names, a silent clip or no clip: nothing, and the lesson keeps the even pace.
    EXPECT_TRUE(Reading_Pace::measure_names(clip.get(), 7).empty());
    EXPECT_TRUE(Reading_Pace::measure_names(eg::AudioStreamWAV::from_samples(std::vector<float>(4410, 0.0f), 1, rate).get(), 1).empty());
    EXPECT_TRUE(Reading_Pace::measure_names(nullptr, 26).empty());
    const std::vector<Reading_Pace::Name> even = Reading_Pace::even_names(26);
    EXPECT_DOUBLE_EQ(even[25].onset, 0.5 + 1.1 * 25);
    // The narration starts just before the first name.
    EXPECT_NEAR(Reading_Pace::start_seconds(names), 0.4, 0.011);
}

}  // namespace
}  // namespace game
