// The alphabet strip against its narration: on every screen each letter pair reaches the
// middle of the strip within about half a second of its name being spoken (the clips say one
// name every 1.1 s after half a second of quiet; the strip moves 2 px a frame).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "engine/render/font.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/margin_container.hpp"
#include "lesson_fixture.hpp"
#include "lessons/abc_draw.hpp"
#include "lessons/reading_pace.hpp"

namespace game {
namespace {

using testing::LessonTest;

class ReadingPaceTest : public LessonTest {};

TEST_F(ReadingPaceTest, EveryPairStandsAtTheMiddleOfTheStripWhileItsNameIsSpoken) {
    for (eg::Vector2i size : {eg::Vector2i{240, 320}, eg::Vector2i{375, 812}, eg::Vector2i{810, 1080},
                              eg::Vector2i{1080, 1920}, eg::Vector2i{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        ASSERT_NO_FATAL_FAILURE(open(Scroll_Drawing::ABC_NAME, size));
        env->frame();
        eg::Label* label = screen->get_scroll_text();
        const std::vector<double> centres =
            Reading_Pace::word_centres(*label->get_theme_font("font"), label->get_theme_font_size("font_size"), label->get_text());
        ASSERT_EQ(centres.size(), 26u);
        const double lead = label->get_position().x;  // the space before the text in the row
        const double reading_point = strip()->get_size().x * 0.5;
        double worst = 0.0;
        for (int i = 0; i < 26; ++i) {
            const double drift = Reading_Pace::drift_seconds(centres, i, lead, reading_point, 2.0);
            EXPECT_LE(std::abs(drift), 0.5) << "pair " << i;
            worst = std::max(worst, std::abs(drift));
        }
        // The whole text fits: the last pair can reach the middle before the strip ends.
        const double last_at = lead + centres.back() - reading_point;
        EXPECT_LE(last_at, strip()->scroll_bar()->get_max() - strip()->scroll_bar()->get_page());
        std::printf("[ pace     ] %dx%d: lead %.0f px, reading point %.0f px, worst drift %.2f s\n", size.x, size.y, lead,
                    reading_point, worst);
    }
}

TEST(ReadingPace, TheLeadSpaceSplitsTheEarliestAndTheLatestWordAboutTheReadingPoint) {
    // Evenly spaced words 132 px apart: every one lands exactly.
    std::vector<double> centres;
    for (int i = 0; i < 26; ++i) centres.push_back(66.0 + 132.0 * i);
    const double lead = Reading_Pace::lead_space(centres, 300.0, 2.0);
    for (int i = 0; i < 26; ++i) EXPECT_NEAR(Reading_Pace::drift_seconds(centres, i, lead, 300.0, 2.0), 0.0, 1e-9) << i;
    // One word 120 px wider than the rest pushes those after it one second on: the lead
    // splits that second, half a second early for the first words, half late for the last.
    for (int i = 6; i < 26; ++i) centres[static_cast<size_t>(i)] += 120.0;
    const double split = Reading_Pace::lead_space(centres, 300.0, 2.0);
    EXPECT_NEAR(Reading_Pace::drift_seconds(centres, 0, split, 300.0, 2.0), -0.5, 1e-9);
    EXPECT_NEAR(Reading_Pace::drift_seconds(centres, 25, split, 300.0, 2.0), 0.5, 1e-9);
}

}  // namespace
}  // namespace game
