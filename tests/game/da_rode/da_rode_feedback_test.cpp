// What a child sees and hears after each answer and at the end of a game: a right answer
// flashes its button green, pops it and chimes; a wrong one flashes it red, shakes it, sounds a
// low tone and breaks a heart; the end brings a fanfare, the score big for a moment, and the
// game's own row on a gold band in the table.
#include "da_rode_fixture.hpp"
#include "da_rode/row_center_container.hpp"
#include "engine/render/animation_player.hpp"
#include "engine/ui/texture_button.hpp"

namespace game {
namespace {

using testing::DaRodeTest;

constexpr int FEEDBACK_FRAMES = static_cast<int>(Answer_Feedback::LENGTH * 60) + 2;

class DaRodeFeedbackTest : public DaRodeTest {
protected:
    // The first button showing the right (or a wrong) answer, tapped; null when none shows one.
    eg::Control* tap_answer(bool right) {
        std::vector<eg::BaseButton*> found = buttons_showing(right);
        if (found.empty()) return nullptr;
        env->tap_control(*found.front());
        return found.front();
    }
    const eg::VoiceRecord* last_voice_of(const std::string& path) const {
        const eg::VoiceRecord* found = nullptr;
        for (const auto& v : env->audio().get_voice_log())
            if (v.stream_path == path) found = &v;
        return found;
    }
    static bool at_rest(const eg::Control& c) {
        return c.get_modulate() == eg::Color(1, 1, 1, 1) && c.get_scale() == eg::Vector2(1, 1) && c.get_rotation() == 0.0f;
    }
};

TEST_F(DaRodeFeedbackTest, ARightAnswerFlashesGreenPopsAndChimesOverTheTap) {
    open();
    play();
    const int taps = voices_of(DA_Rode::TAP_SOUND);
    eg::Control* button = tap_answer(true);
    ASSERT_NE(button, nullptr);
    EXPECT_GT(button->get_modulate().g, button->get_modulate().r) << "green";
    EXPECT_EQ(voices_of(DA_Rode::TAP_SOUND), taps + 1);
    const eg::VoiceRecord* chime = last_voice_of(DA_Rode_Game_Logic::RIGHT_SOUND);
    ASSERT_NE(chime, nullptr);
    EXPECT_EQ(chime->bus, "SFX");
    EXPECT_EQ(game->get_score_sprite()->get_score_animation()->get_current_animation(), "score_flash");
    env->frames(6);
    EXPECT_GT(button->get_scale().x, 1.05f) << "the pop";
    EXPECT_TRUE(game->get_feedback().animating());
    env->frames(FEEDBACK_FRAMES);
    EXPECT_TRUE(at_rest(*button));
    EXPECT_FALSE(game->get_feedback().animating());
    env->frames(60);
    EXPECT_TRUE(last_voice_of(DA_Rode_Game_Logic::RIGHT_SOUND)->finished) << "the chime was heard to its end";
    EXPECT_GT(last_voice_of(DA_Rode_Game_Logic::RIGHT_SOUND)->peak, 0.1f);
}

TEST_F(DaRodeFeedbackTest, AWrongAnswerFlashesRedShakesSoundsLowAndBreaksAHeart) {
    open();
    play();
    eg::Control* button = tap_answer(false);
    if (!button) GTEST_SKIP() << "every button shows the answer";
    EXPECT_GT(button->get_modulate().r, button->get_modulate().g) << "red";
    ASSERT_NE(last_voice_of(DA_Rode_Game_Logic::WRONG_SOUND), nullptr);
    EXPECT_EQ(last_voice_of(DA_Rode_Game_Logic::WRONG_SOUND)->bus, "SFX");
    EXPECT_NE(last_voice_of(Heart_Chances::HEART_SOUND), nullptr);
    // The heart that went: broken, bursting in large and red, then settling.
    auto* broken = dynamic_cast<eg::Control*>(hearts()->heart_children.back().get());
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->get_name().rfind("empty_heart", 0), 0u);
    EXPECT_GT(broken->get_scale().x, 1.3f);
    float widest_swing = 0.0f;
    for (int i = 0; i < FEEDBACK_FRAMES; ++i) {
        env->frame();
        widest_swing = std::max(widest_swing, std::abs(button->get_rotation()));
    }
    EXPECT_GT(widest_swing, 0.1f) << "the shake";
    EXPECT_TRUE(at_rest(*button));
    EXPECT_EQ(broken->get_scale(), eg::Vector2(1, 1));
    EXPECT_EQ(broken->get_modulate(), eg::Color(1, 1, 1, 1));
    env->frames(60);
    EXPECT_GT(last_voice_of(DA_Rode_Game_Logic::WRONG_SOUND)->peak, 0.05f);
}

TEST_F(DaRodeFeedbackTest, TheEndBringsAFanfareTheScoreBigAndTheGamesOwnRowOnAGoldBand) {
    open();
    // Two earlier games, one better and one worse than the one to come.
    for (const char* score : {"5", "0"}) {
        eg::Dictionary r;
        r.set("date", "1 / 1 / 25");
        r.set("score", score);
        r.set("time", "1");
        ASSERT_TRUE(table()->save_da_rode_dict_json(constants().DA_RODE_PATH, r));
        env->frame();
    }
    play();
    ASSERT_TRUE(press(true));
    ASSERT_TRUE(press(true));
    lose_all_lives();
    ASSERT_FALSE(game->game_start);
    const eg::VoiceRecord* fanfare = last_voice_of(DA_Rode_Game_Logic::FANFARE_SOUND);
    ASSERT_NE(fanfare, nullptr);
    EXPECT_EQ(fanfare->bus, "SFX");
    eg::Control* big = screen->get_final_score_view();
    ASSERT_TRUE(big->is_visible_in_tree());
    EXPECT_EQ(big->get_node_as<eg::Label>("final_score_label")->get_text(), "2");
    EXPECT_GT(big->get_size().x, 0.5f * 375.0f * 0.9f) << "big";
    env->frames(3);
    env->frames(30);
    EXPECT_EQ(big->get_scale(), eg::Vector2(1, 1)) << "popped in";
    const auto rows = shown_rows();
    ASSERT_EQ(rows.size(), 3u);
    ASSERT_EQ(table()->highlighted_rank(), 1);
    EXPECT_EQ(rows[1][1], "2");
    int highlighted = 0;
    for (const auto& handle : table()->row_data_children) highlighted += handle->is_highlighted();
    EXPECT_EQ(highlighted, 1);
    EXPECT_TRUE(table()->row_data_children[1]->is_highlighted());
    env->frames(static_cast<int>(DA_Rode::FINAL_SCORE_SECONDS * 60) - 25);
    EXPECT_FALSE(big->is_visible_in_tree()) << "only for a moment";
    EXPECT_TRUE(screen->get_game_modal()->is_visible_in_tree());
}

}  // namespace
}  // namespace game
