// The two lesson screens opened from the mini-game menu: their nodes, the view and the pause,
// play, the language switch and its faces, return, the numbers screen's silence, a narration
// clip that does not load, and drawing on the pad at every screen size.
#include <gtest/gtest.h>

#include "../support/named_sizes.hpp"
#include "engine/render/camera_2d.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/center_container.hpp"
#include "engine/ui/label.hpp"
#include "lesson_fixture.hpp"
#include "lessons/abc_draw.hpp"
#include "lessons/one_two_three_draw.hpp"

namespace game {
namespace {

using testing::LessonTest;
using testing::LogLines;

// Each test opens a lesson, sends taps, touches and drags through the environment, and then reads
// the screen's nodes, strip, narration player and the log of voices played. Opening comes first
// because it sets the shared screen pointer, which the strip, pad and narration helpers all go
// through. Frames are stepped by hand, so strip offsets can be checked as exact numbers. The
// helpers here read the picture on the language button and count mounted screens by name.
class LessonScreenTest : public LessonTest {
protected:
    // Gives an empty string when the button has no picture, so a missing face shows up as a failed
    // comparison and not as a crash.
    std::string face() const {
        auto t = screen->get_lang_button()->get_texture_normal();
        return t ? t->get_path() : std::string();
    }
    // Looks only at the direct children of Agent_UI, which is where a lesson is mounted, so the
    // count tells a second mount or a leftover screen from a single one.
    int count_named(const std::string& name) const {
        int n = 0;
        for (eg::Node* c : agent->get_node("Agent_UI")->get_children()) n += c->get_name() == name;
        return n;
    }
};

TEST_F(LessonScreenTest, EveryNodeOfTheScreenIsWhereTheLessonLooksForIt) {
    for (const char* name : {Scroll_Drawing::ABC_NAME, Scroll_Drawing::NUMBERS_NAME}) {
        // An ASSERT inside open() leaves only open() itself. This wrapper ends the test as well,
        // which otherwise would go on with a null screen.
        ASSERT_NO_FATAL_FAILURE(open(name));
        // Paths start at the screen node, so a node moved under another parent fails here even if
        // its name is unchanged.
        const char* paths[] = {
            "camera_2d", "control/Logo_Sprite_Container", "control/UI/return_button", "control/UI/erase_button",
            "control/UI/play_button", "control/UI/lang_center_container", "control/UI/lang_center_container/lang_button",
            "control/UI/scroll_texture_rect", "control/UI/scroll_texture_rect/read_scroll",
            "control/UI/scroll_texture_rect/read_scroll/margin_container",
            "control/UI/scroll_texture_rect/read_scroll/margin_container/scroll_container",
            "control/UI/scroll_texture_rect/read_scroll/margin_container/scroll_container/center_container/h_box_container",
            "control/UI/scroll_texture_rect/read_scroll/margin_container/scroll_container/center_container/h_box_container/scroll_text",
            "Touch_Scroll", "Touch_Scroll/Draw_Area2D"};
        for (const char* p : paths) EXPECT_NE(screen->get_node(p), nullptr) << name << ": " << p;
        EXPECT_EQ(screen->root_node_name, name);
        EXPECT_EQ(screen->get_process_mode(), eg::ProcessMode::Always);
        // The tree stays paused while a lesson is up, and the Always mode above is what lets the
        // screen keep processing during that pause.
        EXPECT_TRUE(env->tree().is_paused());
        EXPECT_TRUE(screen->get_camera()->is_current());
    }
}

TEST_F(LessonScreenTest, TheStripsCarryTheirTexts) {
    ASSERT_NO_FATAL_FAILURE(open(Scroll_Drawing::ABC_NAME));
    EXPECT_EQ(screen->get_scroll_text()->get_text(), "Aa Bb Cc Dd Ee Ff Gg Hh Ii Jj Kk Ll Mm Nn Oo Pp Qq Rr Ss Tt Uu Vv Ww Xx Yy Zz");
    const std::string numbers = One_Two_Three_Draw::numbers_text();
    // The digits are 9 for 1 to 9, 180 for 10 to 99 and 3 for 100, which makes 192. With 99 single
    // spaces between the hundred numbers the length is 291, so there is no trailing space.
    EXPECT_EQ(numbers.size(), 291u);
    EXPECT_EQ(numbers.substr(0, 6), "1 2 3 ");
    EXPECT_EQ(numbers.substr(numbers.size() - 7), " 99 100");
}

TEST_F(LessonScreenTest, ASecondPressOfTheMenuButtonMountsNothingMore) {
    ASSERT_NO_FATAL_FAILURE(open(Scroll_Drawing::ABC_NAME));
    menu()->on_abc_pressed();
    env->frame();
    EXPECT_EQ(count_named("ABC"), 1);
}

TEST_F(LessonScreenTest, PlayStartsTheEnglishNarrationAtMinus10AndAgainChangesNothing) {
    ASSERT_NO_FATAL_FAILURE(open(Scroll_Drawing::ABC_NAME));
    EXPECT_EQ(narration(), nullptr);
    const int taps_before = voices_of(Scroll_Drawing::TAP_SOUND);  // the menu's own tap
    env->tap_control(*screen->get_play_button());
    ASSERT_NE(narration(), nullptr);
    EXPECT_TRUE(sounding());
    EXPECT_DOUBLE_EQ(narration()->get_volume_db(), -10.0);
    EXPECT_EQ(narration()->get_bus(), "Master");
    EXPECT_EQ(narration()->get_stream()->get_path(), ABC_Draw::ENGLISH_CLIP);
    EXPECT_EQ(last_voice_of(Scroll_Drawing::TAP_SOUND)->bus, "Master");
    env->frames(30);
    eg::AudioStreamPlayer* first = narration();
    // Position and offset are noted after half a minute's worth of nothing but frames, 30 of them.
    // A second press that restarted the clip would put the position back below this value, and a
    // rewind would change the offset.
    const double heard = first->get_playback_position();
    const double offset = strip()->get_offset();
    env->tap_control(*screen->get_play_button());
    EXPECT_EQ(narration(), first);
    EXPECT_GE(first->get_playback_position(), heard);
    EXPECT_DOUBLE_EQ(strip()->get_offset(), offset);
    // Both presses sound the tap, although the second one leaves the narration and the strip as
    // they were.
    EXPECT_EQ(voices_of(Scroll_Drawing::TAP_SOUND), taps_before + 2);
}

TEST_F(LessonScreenTest, TheFirstSwitchOnAFreshScreenSpeaksSpanishAtOnceAtZeroDb) {
    ASSERT_NO_FATAL_FAILURE(open(Scroll_Drawing::ABC_NAME));
    EXPECT_EQ(face(), Scroll_Drawing::ENGLISH_FACE);
    env->tap_control(*screen->get_lang_button());
    EXPECT_EQ(screen->language, "spanish");
    // No play press came before, so the switch itself has to create the player. That is also why
    // the volume is 0 dB here and not the -10 dB that play gives.
    ASSERT_NE(narration(), nullptr);
    EXPECT_TRUE(sounding());
    EXPECT_DOUBLE_EQ(narration()->get_volume_db(), 0.0);
    EXPECT_EQ(narration()->get_stream()->get_path(), ABC_Draw::SPANISH_CLIP);
    EXPECT_TRUE(strip()->auto_scroll);
    EXPECT_EQ(face(), Scroll_Drawing::SPANISH_FACE);
    env->frames(30);
    // The alphabet strip moves 2 units a frame, so 30 frames bring it to 60.
    EXPECT_DOUBLE_EQ(strip()->get_offset(), 60.0);
}

TEST_F(LessonScreenTest, LaterSwitchesStopRewindAndSwapTheClipUntilPlay) {
    ASSERT_NO_FATAL_FAILURE(open(Scroll_Drawing::ABC_NAME));
    env->tap_control(*screen->get_play_button());
    env->frames(45);
    env->tap_control(*screen->get_lang_button());
    // The player is stopped but still exists, so narration() can be read without a null check.
    EXPECT_FALSE(narration()->is_playing());
    EXPECT_DOUBLE_EQ(strip()->get_offset(), 0.0);
    EXPECT_FALSE(strip()->auto_scroll);
    EXPECT_EQ(narration()->get_stream()->get_path(), ABC_Draw::SPANISH_CLIP);
    EXPECT_DOUBLE_EQ(narration()->get_volume_db(), -10.0);  // the same player, kept
    EXPECT_EQ(face(), Scroll_Drawing::SPANISH_FACE);
    // A strip that was still scrolling would reach 20 in these ten frames, so an offset of 0 shows
    // that the switch really halted it.
    env->frames(10);
    EXPECT_DOUBLE_EQ(strip()->get_offset(), 0.0);
    env->tap_control(*screen->get_lang_button());
    EXPECT_EQ(narration()->get_stream()->get_path(), ABC_Draw::ENGLISH_CLIP);
    EXPECT_EQ(face(), Scroll_Drawing::ENGLISH_FACE);
    env->tap_control(*screen->get_play_button());
    EXPECT_TRUE(sounding());
    EXPECT_EQ(narration()->get_stream()->get_path(), ABC_Draw::ENGLISH_CLIP);
}

TEST_F(LessonScreenTest, ReturnDuringNarrationSilencesItAndGivesTheWorldBack) {
    ASSERT_NO_FATAL_FAILURE(open(Scroll_Drawing::ABC_NAME));
    env->tap_control(*screen->get_play_button());
    env->frames(20);
    // The handle turns null once the player is freed, whereas a raw pointer would dangle and could
    // not be checked after the return.
    eg::WeakHandle<eg::AudioStreamPlayer> player(narration());
    // Taken before the tap, because the screen is gone by the time its former parent is examined.
    eg::Node* mount = screen->get_parent();
    env->tap_control(*screen->get_return_button());
    // The pause and the camera are checked before the next frame, while the screen can still be
    // read. After that frame it is no longer mounted and the screen pointer must not be used.
    EXPECT_FALSE(env->tree().is_paused());
    EXPECT_FALSE(screen->get_camera()->is_enabled());
    env->frame();
    EXPECT_EQ(count_named("ABC"), 0);
    EXPECT_EQ(player.get(), nullptr);
    const eg::VoiceRecord* tap = last_voice_of(Scroll_Drawing::TAP_SOUND);
    ASSERT_NE(tap, nullptr);
    EXPECT_EQ(tap->bus, "SFX");
    bool on_mount = false;
    // The return tap needs a player outside the screen, since one inside it would be freed with it
    // and cut the sound short.
    for (eg::Node* c : mount->get_children()) on_mount |= dynamic_cast<eg::AudioStreamPlayer*>(c) != nullptr;
    EXPECT_TRUE(on_mount);
    menu()->on_abc_pressed();  // opens afresh
    EXPECT_EQ(count_named("ABC"), 1);
}

TEST_F(LessonScreenTest, TheNumbersScreenHasNoLanguageButtonAndNoNarration) {
    ASSERT_NO_FATAL_FAILURE(open(Scroll_Drawing::NUMBERS_NAME));
    EXPECT_FALSE(screen->get_lang_container()->is_visible());
    EXPECT_DOUBLE_EQ(strip()->adjusted_scroll_speed, 0.0);
    env->tap_control(*screen->get_play_button());
    env->frames(60);
    EXPECT_EQ(narration(), nullptr);
    EXPECT_EQ(voices_of(ABC_Draw::ENGLISH_CLIP), 0);
    // This strip moves 1 unit a frame, half the alphabet's pace, and it scrolls although no
    // narration was ever created.
    EXPECT_DOUBLE_EQ(strip()->get_offset(), 60.0);
}

TEST_F(LessonScreenTest, AClipThatDoesNotLoadLeavesALessonThatScrollsAndDraws) {
    ASSERT_NO_FATAL_FAILURE(open(Scroll_Drawing::ABC_NAME));
    // Capturing starts before the load so that the message about the missing clip is counted.
    LogLines log;
    screen->english_abc_stream = env->master().load_audiostream("assets/Audio/Learning/ABC/EN_missing.wav");
    EXPECT_EQ(log.count("EN_missing.wav"), 1);
    env->tap_control(*screen->get_play_button());
    env->frames(10);
    EXPECT_EQ(narration(), nullptr);
    // Ten frames at 2 units each, the same pace as with a working clip.
    EXPECT_DOUBLE_EQ(strip()->get_offset(), 20.0);
    env->touch(on_pad(0.2f, 0.2f), true);
    env->drag(on_pad(0.4f, 0.4f), eg::Vector2(4, 4));
    env->touch(on_pad(0.4f, 0.4f), false);
    // One press, one drag and one release leave exactly one point.
    EXPECT_EQ(area()->point_positions.size(), 1u);
    // Still one message, so pressing play neither loads the clip again nor reports it a second
    // time.
    EXPECT_EQ(log.count("EN_missing.wav"), 1);
    EXPECT_EQ(log.count("not wave stream"), 0);
}

TEST_F(LessonScreenTest, EveryButtonIsAPictureBigEnoughForASmallFinger) {
    for (eg::Vector2i size : {eg::Vector2i{240, 320}, eg::Vector2i{375, 812}, eg::Vector2i{810, 1080},
                              eg::Vector2i{1080, 1920}, eg::Vector2i{1920, 1080}}) {
        ASSERT_NO_FATAL_FAILURE(open(Scroll_Drawing::ABC_NAME, size));
        const float shorter = static_cast<float>(std::min(size.x, size.y));
        for (eg::TextureButton* b : {screen->get_play_button(), screen->get_lang_button(), screen->get_erase_button(),
                                     screen->get_return_button()}) {
            const eg::Rect2 r = b->get_global_rect();
            // The least side is 44 or a tenth of the shorter screen side, whichever is larger: 44
            // at 240 x 320, where a tenth is only 24, and 108 at 1080 x 1920. Half a unit is
            // allowed for rounding.
            EXPECT_GE(std::min(r.size.x, r.size.y), std::max(44.0f, shorter * 0.1f) - 0.5f) << b->get_name() << " " << size.x;
            EXPECT_GE(r.position.x, 0.0f) << b->get_name() << " " << size.x;
            EXPECT_GE(r.position.y, 0.0f) << b->get_name() << " " << size.x;
            EXPECT_LE(r.position.x + r.size.x, size.x + 0.5f) << b->get_name() << " " << size.x;
            EXPECT_LE(r.position.y + r.size.y, size.y + 0.5f) << b->get_name() << " " << size.x;
            EXPECT_NE(b->get_texture_normal(), nullptr);
        }
    }
}

TEST_F(LessonScreenTest, AStrokeOnThePadIsDrawnAtEveryNamedSize) {
    for (const auto& size : testing::named_sizes()) {
        SCOPED_TRACE(size.name);
        ASSERT_NO_FATAL_FAILURE(open(Scroll_Drawing::ABC_NAME, size.size));
        env->touch(on_pad(0.2f, 0.5f), true);
        // The drags run from 0.25 to 0.75 in eleven steps, and rounding in the float sum decides
        // whether a twelfth at 0.8 happens. Asking for at least 10 points keeps the check
        // independent of that.
        for (float f = 0.25f; f <= 0.8f; f += 0.05f) env->drag(on_pad(f, 0.5f), eg::Vector2(8, 0));
        env->touch(on_pad(0.8f, 0.5f), false);
        env->frame();
        EXPECT_GE(area()->point_positions.size(), 10u);
    }
}

}  // namespace
}  // namespace game
