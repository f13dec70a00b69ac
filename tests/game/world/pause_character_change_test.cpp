// Many changes of character on the pause screen: every change frees a world whose loops are
// paused, and the sound must still work after hundreds of them.
#include "engine/audio/audio_server.hpp"
#include "world/minigame_selection.hpp"
#include "world/pause_menu.hpp"
#include "world_fixture.hpp"

namespace game {
namespace {

using testing::LogLines;
using testing::WorldTest;

class PauseCharacterChangeTest : public WorldTest {
protected:
    void SetUp() override { enter(); }
    MiniGame_Selection* menu() const { return dynamic_cast<MiniGame_Selection*>(backpack->find_child("MiniGame_Selection")); }
};

TEST_F(PauseCharacterChangeTest, TwoHundredChangesLeaveTheSoundWorking) {
    static const char* const characters[] = {"air_button", "fire_button", "earth_button", "water_button"};
    LogLines log;
    env->frames(3);
    for (int change = 0; change < 200; ++change) {
        // The compass by its handler (the menu's tap path has its own tests); the character by
        // a tap where it is drawn, with the world paused and its loops held.
        menu()->on_compass_pressed();
        env->frames(2);
        ASSERT_TRUE(env->tree().is_paused()) << "change " << change;
        eg::Node* pause = world->find_child("pause_menu");
        ASSERT_NE(pause, nullptr) << "change " << change;
        eg::Node* button = pause->find_child(characters[change % 4]);
        ASSERT_NE(button, nullptr);
        env->tap_control(*button);
        env->frame();
        ASSERT_NO_FATAL_FAILURE(pick_up());
        ASSERT_EQ(world->find_child("pause_menu"), nullptr) << "change " << change;
        env->frames(3);  // the fresh world's loops are heard before the next pause
    }
    env->frames(2);
    EXPECT_FALSE(log.contains("Too many sounds at once"));
    // Only the fresh world's loops (ambience, wings) are still going: every freed world's ended.
    int going = 0;
    for (const eg::VoiceRecord& r : env->audio().get_voice_log()) going += !r.ended;
    EXPECT_LE(going, 3);
    // And a new sound is heard: the backpack's, on a tap.
    env->tap(backpack_button_centre());
    env->frames(3);
    const eg::VoiceRecord& last = env->audio().get_voice_log().back();
    EXPECT_EQ(last.stream_path, Backpack::BACKPACK_SOUND);
    EXPECT_GT(last.frames_mixed, 0u);
    EXPECT_GT(last.peak, 0.0f);
}

}  // namespace
}  // namespace game
