// The alphabet lesson opened while its narration is still downloading: the play button
// breathes, play is kept, and the narration starts, with the pairs on its names, once the
// clips are there.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/resource_loader.hpp"
#include "engine/ui/texture_button.hpp"
#include "lesson_fixture.hpp"
#include "lessons/abc_draw.hpp"

namespace game {
namespace {

using testing::LessonTest;

class LessonWaitingTest : public LessonTest {
protected:
    bool downloading = true;
    // Opens the alphabet lesson from the menu while the loader says its clips are on their way.
    void open_while_downloading() {
        enter("fire_button", {375, 812});
        env->tree().get_service<eg::ResourceLoader>()->set_on_its_way_check([this](const std::string& path) {
            return downloading && path.find("/ABC/") != std::string::npos;
        });
        menu()->on_abc_pressed();
        screen = dynamic_cast<Scroll_Drawing*>(agent->get_node("Agent_UI")->find_child(Scroll_Drawing::ABC_NAME));
        ASSERT_NE(screen, nullptr);
        env->frame();
    }
    // The play button's largest and smallest scale over `frames` frames.
    std::pair<float, float> play_scale_range(int frames) {
        float low = 10.0f, high = 0.0f;
        for (int i = 0; i < frames; ++i) {
            env->frame();
            const float s = screen->get_play_button()->get_scale().x;
            low = std::min(low, s);
            high = std::max(high, s);
        }
        return {low, high};
    }
};

TEST_F(LessonWaitingTest, PlayPressedBeforeTheSongArrivesWaitsBreathingAndThenNarratesFromTheStart) {
    for (const char* language : {"english", "spanish"}) {
        SCOPED_TRACE(language);
        downloading = true;
        ASSERT_NO_FATAL_FAILURE(open_while_downloading());
        const float rest = screen->get_play_button()->get_scale().x;  // a frame into its breath
        ASSERT_TRUE(screen->is_waiting_for_clips());
        const bool spanish = std::string(language) == "spanish";
        if (spanish) env->tap_control(*screen->get_lang_button());
        else env->tap_control(*screen->get_play_button());
        const auto [low, high] = play_scale_range(60);
        EXPECT_GT(high - low, 0.05f * rest) << "the play button breathes while it waits";
        EXPECT_EQ(narration(), nullptr) << "nothing to play yet";
        EXPECT_DOUBLE_EQ(strip()->get_offset(), 0.0) << "the strip waits with the song";
        downloading = false;
        for (int i = 0; i < 30 && !sounding(); ++i) env->frame();
        ASSERT_TRUE(sounding());
        const eg::Ref<eg::AudioStream> clip = spanish ? screen->spanish_abc_stream : screen->english_abc_stream;
        EXPECT_EQ(narration()->get_stream(), clip);
        EXPECT_FALSE(screen->is_waiting_for_clips());
        EXPECT_NEAR(screen->get_play_button()->get_scale().x, rest, 0.01f * rest) << "at rest again";
        // The pairs now stand by the clip's own names.
        EXPECT_EQ(screen->get_names().front().onset, Reading_Pace::measure_names(clip.get(), 26).front().onset);
    }
}

TEST_F(LessonWaitingTest, TheSongArrivingUnaskedPlaysNothingButIsThereForPlay) {
    ASSERT_NO_FATAL_FAILURE(open_while_downloading());
    env->frame();
    downloading = false;
    for (int i = 0; i < 30; ++i) env->frame();
    EXPECT_FALSE(screen->is_waiting_for_clips());
    EXPECT_EQ(narration(), nullptr);
    env->tap_control(*screen->get_play_button());
    env->frame();
    EXPECT_TRUE(sounding());
}

}  // namespace
}  // namespace game
