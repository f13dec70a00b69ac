// The reading strip on the real lesson screens: its pace per frame, the end threshold, the
// pause rule, the resume point, and the narration starting, pausing, resuming and restarting
// with it.
#include <gtest/gtest.h>

#include "engine/input/input_event_mouse.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/scroll_bar.hpp"
#include "lesson_fixture.hpp"
#include "lessons/abc_draw.hpp"

namespace game {
namespace {

using eg::Vector2;
using testing::LessonTest;

class StripTest : public LessonTest {
protected:
    void press_play() { env->tap_control(*screen->get_play_button()); }
    Vector2 on_strip() const { return centre_of(strip()); }
    // A finger on the strip, dragged sideways by `dx` in `steps` moves, its height wobbling
    // by `wobble` pixels up and down from one move to the next. The swipe begins with the
    // first move, so the strip follows the others: (steps - 1) / steps of `dx`.
    void drag_strip(float dx, int steps = 8, float wobble = 0.0f) {
        const Vector2 at = on_strip();
        env->touch(at, true);
        Vector2 last = at;
        for (int i = 1; i <= steps; ++i) {
            const Vector2 to = at + Vector2(dx * static_cast<float>(i) / static_cast<float>(steps), i % 2 ? wobble : -wobble);
            env->drag(to, to - last);
            last = to;
        }
        env->frames(10);  // rest, so that the release does not glide
        env->touch(last, false);
    }
};

TEST_F(StripTest, TheAlphabetAdvancesTwoPixelsAFrameWhateverTheFrameTime) {
    ASSERT_NO_FATAL_FAILURE(open(Scroll_Drawing::ABC_NAME));
    EXPECT_DOUBLE_EQ(strip()->adjusted_scroll_speed, 1.0);
    press_play();
    env->frames(10);
    EXPECT_DOUBLE_EQ(strip()->get_offset(), 20.0);
    env->tree().process_frame(0.5);  // a long frame is still one step
    EXPECT_DOUBLE_EQ(strip()->get_offset(), 22.0);
    EXPECT_DOUBLE_EQ(strip()->last_scroll_bar_value, 22.0);
}

TEST_F(StripTest, TheNumbersAdvanceOnePixelAFrameSilently) {
    ASSERT_NO_FATAL_FAILURE(open(Scroll_Drawing::NUMBERS_NAME));
    press_play();
    env->frames(30);
    EXPECT_DOUBLE_EQ(strip()->get_offset(), 30.0);
    EXPECT_EQ(narration(), nullptr);
}

TEST_F(StripTest, TheEndThresholdIsMeasuredOnceAtTheMaximumOver1082) {
    ASSERT_NO_FATAL_FAILURE(open(Scroll_Drawing::ABC_NAME));
    const double max = strip()->scroll_bar()->get_max();
    EXPECT_GT(max, 3000.0);
    EXPECT_NEAR(strip()->adjusted_max_scroll_bar, max / 1.082, 1e-9);
    screen->get_scroll_text()->set_text("Aa");
    env->frame();
    EXPECT_NEAR(strip()->adjusted_max_scroll_bar, max / 1.082, 1e-9);
}

TEST_F(StripTest, PassingTheThresholdCompletesButScrollingGoesOn) {
    ASSERT_NO_FATAL_FAILURE(open(Scroll_Drawing::NUMBERS_NAME));
    press_play();
    strip()->set_offset(std::floor(strip()->adjusted_max_scroll_bar) - 2.0);
    env->frame();
    EXPECT_FALSE(strip()->completed);
    env->frames(3);
    EXPECT_TRUE(strip()->completed);
    EXPECT_TRUE(strip()->auto_scroll);
    const double passed = strip()->get_offset();
    env->frame();
    EXPECT_DOUBLE_EQ(strip()->get_offset(), passed + 1.0);
    // The next play starts the text over.
    press_play();
    EXPECT_DOUBLE_EQ(strip()->get_offset(), 0.0);
    EXPECT_FALSE(strip()->completed);
}

TEST_F(StripTest, AShortStripStopsAtTheEndOfItsRangeWithoutCompleting) {
    // The alphabet's visible part is more than 7.58 % of its width: only the narration's end
    // completes it.
    ASSERT_NO_FATAL_FAILURE(open(Scroll_Drawing::ABC_NAME));
    press_play();
    const double end = strip()->scroll_bar()->get_max() - strip()->scroll_bar()->get_page();
    strip()->set_offset(end - 3.0);
    env->frames(5);
    EXPECT_DOUBLE_EQ(strip()->get_offset(), end);
    EXPECT_LT(end, strip()->adjusted_max_scroll_bar);
    EXPECT_FALSE(strip()->completed);
    EXPECT_TRUE(strip()->auto_scroll);
}

TEST_F(StripTest, ATouchPausesStripAndNarrationAndPlayResumesBothWhereTheyStopped) {
    ASSERT_NO_FATAL_FAILURE(open(Scroll_Drawing::ABC_NAME));
    press_play();
    env->frames(60);
    EXPECT_TRUE(sounding());
    const double stopped_at = strip()->get_offset();
    drag_strip(-150);  // the child pulls the strip on by hand
    EXPECT_FALSE(strip()->auto_scroll);
    EXPECT_TRUE(narration()->get_stream_paused());
    EXPECT_GT(strip()->get_offset(), stopped_at + 100);
    const double heard = narration()->get_playback_position();
    env->frames(30);
    EXPECT_DOUBLE_EQ(narration()->get_playback_position(), heard);
    press_play();
    EXPECT_DOUBLE_EQ(strip()->get_offset(), stopped_at);
    EXPECT_TRUE(sounding());
    EXPECT_GE(narration()->get_playback_position(), heard);
    EXPECT_LT(narration()->get_playback_position(), heard + 0.1);
}

TEST_F(StripTest, PlayAtOffsetZeroRestartsTheNarration) {
    ASSERT_NO_FATAL_FAILURE(open(Scroll_Drawing::ABC_NAME));
    press_play();
    env->frames(90);
    env->tap(on_strip());
    EXPECT_TRUE(narration()->get_stream_paused());
    strip()->set_offset(0.0);  // dragged back to the very start
    press_play();
    EXPECT_TRUE(sounding());
    // From its start: just before its first name, half a second into the clip.
    EXPECT_NEAR(strip()->narration_start_seconds, 0.4, 0.05);
    EXPECT_NEAR(narration()->get_playback_position(), strip()->narration_start_seconds, 0.02);
}

TEST_F(StripTest, MouseMotionAloneDoesNotPauseButAWheelStepDoes) {
    ASSERT_NO_FATAL_FAILURE(open(Scroll_Drawing::ABC_NAME));
    press_play();
    env->frames(5);
    auto m = std::make_shared<eg::InputEventMouseMotion>();
    m->position = m->global_position = on_strip();
    env->send(m);
    EXPECT_TRUE(strip()->auto_scroll);
    env->send(eg::InputEventMouseButton::make(eg::MouseButton::WheelDown, true, on_strip()));
    env->send(eg::InputEventMouseButton::make(eg::MouseButton::WheelDown, false, on_strip()));
    EXPECT_FALSE(strip()->auto_scroll);
    EXPECT_TRUE(narration()->get_stream_paused());
}

TEST_F(StripTest, ASidewaysSwipeMovesTheStripWhateverTheFingerDoesUpAndDown) {
    // The strip scrolls sideways: up-and-down movement neither holds a swipe back nor makes
    // one, and a wobble below the swipe threshold leaves the strip where it is.
    struct Case {
        const char* name;
        float dx;
        int steps;
        float wobble;
        bool moves;
    };
    for (const Case& c : {Case{"level, two moves", -120, 2, 0, true}, Case{"level, ten moves", -150, 10, 0, true},
                          Case{"wobbling 4 px", -150, 10, 4, true}, Case{"wobbling 9 px", 150, 6, 9, true},
                          Case{"wobbling 14 px", -150, 6, 14, true}, Case{"a shaky tap", -6, 3, 6, false}}) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(open(Scroll_Drawing::ABC_NAME));
        press_play();
        env->frames(120);
        const double at = strip()->get_offset();
        drag_strip(c.dx, c.steps, c.wobble);
        EXPECT_FALSE(strip()->auto_scroll);
        const float followed = c.dx * static_cast<float>(c.steps - 1) / static_cast<float>(c.steps);
        if (c.moves) EXPECT_NEAR(strip()->get_offset(), at - followed, 1.0);
        else EXPECT_DOUBLE_EQ(strip()->get_offset(), at);
    }
}

TEST_F(StripTest, ALanguageChangeForgetsTheResumePointAndTheNextPlayIsHeard) {
    // Play, flag, a swipe, play: the strip starts the new language's text from its start, and
    // the narration sounds from its beginning instead of being "unpaused" while stopped.
    ASSERT_NO_FATAL_FAILURE(open(Scroll_Drawing::ABC_NAME));
    press_play();
    env->frames(150);
    EXPECT_GT(strip()->last_scroll_bar_value, 250.0);
    env->tap_control(*screen->get_lang_button());
    EXPECT_DOUBLE_EQ(strip()->last_scroll_bar_value, 0.0);
    drag_strip(-200);
    EXPECT_GT(strip()->get_offset(), 150.0);
    press_play();
    EXPECT_DOUBLE_EQ(strip()->get_offset(), 0.0);
    EXPECT_TRUE(sounding());
    // From its start: just before its first name.
    EXPECT_NEAR(narration()->get_playback_position(), strip()->narration_start_seconds, 0.02);
    EXPECT_EQ(narration()->get_stream()->get_path(), ABC_Draw::SPANISH_CLIP);
    env->frames(30);
    EXPECT_DOUBLE_EQ(strip()->get_offset(), 60.0);
    EXPECT_GT(narration()->get_playback_position(), strip()->narration_start_seconds + 0.4);
}

TEST_F(StripTest, WhenTheNarrationEndsTheStripStopsAndPlayStartsBothOver) {
    ASSERT_NO_FATAL_FAILURE(open(Scroll_Drawing::ABC_NAME));
    press_play();
    env->frames(40);
    narration()->stop();
    narration()->finished.emit();
    EXPECT_FALSE(strip()->auto_scroll);
    EXPECT_TRUE(strip()->completed);
    EXPECT_FALSE(screen->audio_playing);
    const double stood = strip()->get_offset();
    env->frames(5);
    EXPECT_DOUBLE_EQ(strip()->get_offset(), stood);
    press_play();
    EXPECT_DOUBLE_EQ(strip()->get_offset(), 0.0);
    EXPECT_TRUE(sounding());
    EXPECT_EQ(screen->get_node("Touch_Scroll") != nullptr, true);
}

TEST_F(StripTest, WithoutNarrationATouchStopsAndPlayGoesOnFromWhereTheStripIs) {
    ASSERT_NO_FATAL_FAILURE(open(Scroll_Drawing::NUMBERS_NAME));
    press_play();
    env->frames(30);
    drag_strip(-100);
    const double moved = strip()->get_offset();
    EXPECT_GT(moved, 100.0);
    press_play();
    env->frames(1);
    EXPECT_DOUBLE_EQ(strip()->get_offset(), moved + 1.0);
}

}  // namespace
}  // namespace game
