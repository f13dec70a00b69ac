// The difficulty levels as a child meets them: the chooser opened from the difficulty button
// beside Play, a level picked, its speed and line, its games filed and ranked under its name,
// and Play untouched by whatever level came before.
#include "da_rode_fixture.hpp"
#include "da_rode/difficulty_modal.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/texture_button.hpp"
#include "engine/ui/texture_rect.hpp"

namespace game {
namespace {

using testing::DaRodeTest;
using testing::LogLines;

constexpr double FRAME = 1.0 / 60.0;

class DaRodeLevelsTest : public DaRodeTest {
protected:
    Difficulty_Modal* chooser() const { return screen->get_difficulty_modal(); }
    eg::Button* level_button(int level) const { return chooser()->get_level_buttons().at(static_cast<size_t>(level)); }
    void pick(int level) {
        env->tap_control(*screen->get_difficulty_button());
        env->frame();
        ASSERT_TRUE(chooser()->is_visible_in_tree());
        env->tap_control(*level_button(level));
        env->frame();
    }
    // Pixels the active sum falls in one frame, as a speed in px/s.
    double fall_speed() {
        Equation_Block* block = queue()->get_active_equation();
        const float before = block->get_position().y;
        env->frame();
        return (block->get_position().y - before) / FRAME;
    }
    std::vector<std::string> stored_variants() const {
        std::vector<std::string> found;
        const eg::Variant store = env->master().load_encrypted_json(constants().DA_RODE_PATH, constants().PUBLIC_KEY);
        for (const auto& [key, record] : store.as_dictionary()) {
            const eg::Dictionary data = record.as_dictionary().get("data").as_dictionary();
            found.push_back(data.has("variant") ? data.get("variant").as_string() : "(none)");
        }
        return found;
    }
};

TEST_F(DaRodeLevelsTest, APickedLevelPlaysItsSpeedFilesItsGameAndRanksItsOwnTable) {
    open();
    // Beside Play, and gone with it while a game runs.
    ASSERT_NE(screen->get_difficulty_button(), nullptr);
    EXPECT_EQ(screen->get_difficulty_button()->get_parent(), screen->get_play_button()->get_parent());
    EXPECT_FALSE(chooser()->is_visible_in_tree());
    env->tap_control(*screen->get_difficulty_button());
    env->frame();
    ASSERT_TRUE(chooser()->is_visible_in_tree());
    // A button a level, with its name and its stars.
    ASSERT_EQ(chooser()->get_level_buttons().size(), 5u);
    for (int level = 0; level < 5; ++level) {
        eg::Button* button = level_button(level);
        EXPECT_EQ(button->get_text(), DA_Rode_Game_Logic::difficulty_names().at(level));
        auto* stars = button->get_node_as<eg::TextureRect>("stars");
        ASSERT_NE(stars, nullptr);
        ASSERT_NE(stars->get_texture(), nullptr);
        EXPECT_EQ(stars->get_texture()->get_path(), Difficulty_Modal::level_picture(level));
    }
    env->tap_control(*level_button(DA_Rode_Game_Logic::INTENSE));
    env->frame();
    EXPECT_FALSE(chooser()->is_visible_in_tree());
    ASSERT_TRUE(game->game_start);
    EXPECT_FALSE(screen->get_play_button()->is_visible_in_tree());
    EXPECT_FALSE(screen->get_difficulty_button()->is_visible_in_tree());
    EXPECT_NEAR(fall_speed(), 56.0, 1e-2);
    ASSERT_TRUE(press(true));
    EXPECT_NEAR(fall_speed(), 64.0, 1e-2) << "INTENSE adds 8 a right answer";
    lose_all_lives();
    EXPECT_TRUE(screen->get_difficulty_button()->is_visible_in_tree());
    EXPECT_EQ(stored_variants(), std::vector<std::string>{"INTENSE"});
    env->frames(3);
    ASSERT_EQ(shown_rows().size(), 1u);
    EXPECT_EQ(shown_rows()[0][1], "1");
    EXPECT_EQ(screen->get_game_modal()->get_level_picture()->get_texture()->get_path(),
              Difficulty_Modal::level_picture(DA_Rode_Game_Logic::INTENSE));

    // Play afterwards: its own speed, filed as Play, ranked apart from the level's game.
    play();
    EXPECT_NEAR(fall_speed(), 32.0, 1e-2);
    ASSERT_TRUE(press(true));
    ASSERT_TRUE(press(true));
    EXPECT_NEAR(fall_speed(), 40.0, 1e-2);
    lose_all_lives();
    env->frames(3);
    std::vector<std::string> variants = stored_variants();
    std::sort(variants.begin(), variants.end());
    EXPECT_EQ(variants, (std::vector<std::string>{"INTENSE", "PLAY"}));
    ASSERT_EQ(shown_rows().size(), 1u);
    EXPECT_EQ(shown_rows()[0][1], "2");
}

TEST_F(DaRodeLevelsTest, EachLevelStartsAtItsOwnLastingRateWithItsLineAboveTheAnswers) {
    struct Row {
        int level;
        double start, after_one;
        float line_ratio;  // against NORMAL's 440, never below Play's line
    };
    const std::vector<Row> rows{{DA_Rode_Game_Logic::EASY, 28, 30, 1.0f},
                                {DA_Rode_Game_Logic::NORMAL, 42, 46, 1.0f},
                                {DA_Rode_Game_Logic::INTENSE, 56, 64, 400.0f / 440.0f},
                                {DA_Rode_Game_Logic::ABSURD, 80, 96, 370.0f / 440.0f},
                                {DA_Rode_Game_Logic::RELENTLESS, 120, 152, 320.0f / 440.0f}};
    open();
    const float play_line = answers()->get_position().y * 0.93f;
    for (const Row& row : rows) {
        SCOPED_TRACE(DA_Rode_Game_Logic::difficulty_names().at(row.level));
        pick(row.level);
        ASSERT_TRUE(game->game_start);
        EXPECT_NEAR(fall_speed(), row.start, 1e-2);
        // The line the child sees is the line that counts.
        const eg::Control* line = game->get_collision_line_texture();
        EXPECT_FLOAT_EQ(line->get_position().y, play_line * row.line_ratio);
        Equation_Block* block = queue()->get_active_equation();
        const float half = block->get_texture_size().y * block->get_sprite_scale() / 2.0f;
        EXPECT_FLOAT_EQ(game->collision_line, line->get_position().y - half);
        // Placed from the "next" label, as Play's are.
        const eg::Vector2 start = screen->next_position_vector;
        EXPECT_EQ(queue()->equation_children[1]->get_position(), eg::Vector2(start.x * 1.075f, start.y * 1.75f));
        ASSERT_TRUE(press(true));
        EXPECT_NEAR(fall_speed(), row.after_one, 1e-2);
        // A sum that reaches the level's line costs a life.
        Equation_Block* falling = queue()->get_active_equation();
        falling->set_position(eg::Vector2(falling->get_position().x, game->collision_line));
        env->frame();
        EXPECT_EQ(hearts()->live_hearts, 2);
        lose_all_lives();
    }
}

TEST_F(DaRodeLevelsTest, ALevelWithoutARowWarnsAndPlaysAtPlaysRates) {
    open();
    pick(DA_Rode_Game_Logic::RELENTLESS);
    lose_all_lives();
    LogLines log;
    game->init_da_rode_api(9);
    EXPECT_TRUE(log.contains("Difficulty not found in speed_challenge for speed adjustment."));
    ASSERT_TRUE(game->game_start);
    EXPECT_NEAR(fall_speed(), 32.0, 1e-2);
    EXPECT_EQ(game->variant, "PLAY");
}

TEST_F(DaRodeLevelsTest, TheChooserClosesAsItOpensAndPlayClosesIt) {
    open();
    env->tap_control(*screen->get_difficulty_button());
    env->frame();
    env->tap_control(*chooser()->get_close_button());
    env->frame();
    EXPECT_FALSE(chooser()->is_visible_in_tree());
    EXPECT_FALSE(game->game_start);
    // Two toggles in a row leave it as it was, with two taps.
    const int taps = voices_of(Difficulty_Modal::TAP_SOUND);
    chooser()->modal_state();
    chooser()->modal_state();
    EXPECT_FALSE(chooser()->is_visible_in_tree());
    EXPECT_EQ(voices_of(Difficulty_Modal::TAP_SOUND), taps + 2);
}

}  // namespace
}  // namespace game
