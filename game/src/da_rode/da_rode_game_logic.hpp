// DA_Rode_Game_Logic: the DA Rode game loop. Play queues three sums; the active one falls
// toward a line above the answer row; a right answer scores, speeds the fall up and brings
// the next sum; a wrong answer, or a sum that reaches the line, costs one of three hearts.
// With the last heart the result is saved and the results panel shows the ranked table.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "da_rode/answer_feedback.hpp"
#include "engine/core/handle.hpp"
#include "engine/render/node_2d.hpp"

namespace eg {
class AudioStream;
class Control;
}  // namespace eg

namespace game {

class DA_Rode;
class Equation_Block;
class Equation_Manager;
class Heart_Chances;
class Potential_Answers_Control;
class Score_Sprite;

class DA_Rode_Game_Logic : public eg::Node2D {
    EG_CLASS(DA_Rode_Game_Logic, eg::Node2D)
public:
    // Heard under the tap: a bright chime for a right answer, a soft low tone for a wrong one,
    // and a short fanfare when a game ends.
    static constexpr const char* RIGHT_SOUND = "assets/Audio/Effects/right_chime.wav";
    static constexpr const char* WRONG_SOUND = "assets/Audio/Effects/wrong_tone.wav";
    static constexpr const char* FANFARE_SOUND = "assets/Audio/Effects/game_over_fanfare.wav";

    enum DA_RODE_DIFFICULTY : int { EASY = 0, NORMAL = 1, INTENSE = 2, ABSURD = 3, RELENTLESS = 4 };
    // Level -> display name.
    static const std::map<int, std::string>& difficulty_names();
    // Level -> {"root_rate", "base_rate", "acceleration_rate", "collision_line"}.
    static const std::map<int, std::map<std::string, int64_t>>& speed_challenge();

    eg::WeakHandle<Equation_Block> active_equation_block;
    bool game_start = false;
    int64_t active_answer = 0;
    // The score font size last applied.
    int64_t font_size = 36;
    // Clock reading (milliseconds) at the start of the game.
    int64_t elapsed_time = 0;
    // The fall speed is root_rate + base_rate pixels per second.
    int64_t root_rate = PLAY_ROOT_RATE;
    int64_t base_rate = 12;
    int64_t acceleration_rate = PLAY_ACCELERATION_RATE;
    // Play's rates (NORMAL's row); every start rebases base_rate to START_BASE_RATE.
    static constexpr int64_t PLAY_ROOT_RATE = 30;
    static constexpr int64_t PLAY_ACCELERATION_RATE = 4;
    static constexpr int64_t START_BASE_RATE = 2;
    // The y at which the active block counts as having reached the line.
    float collision_line = 0.0f;
    // What the result of this game is filed under: a level's display name, or PLAY_VARIANT.
    std::string variant = PLAY_VARIANT;
    static constexpr const char* PLAY_VARIANT = "PLAY";

    // The Play start, at the rates of the field defaults (32 px/s, 4 more a right answer),
    // whatever level came before; nothing while a game runs.
    void init_da_rode();
    // The start at a difficulty level: as Play, but with the level's rates applied after the
    // start's rebase (so its base rate lasts) and its line; nothing while a game runs.
    void init_da_rode_api(int difficulty);
    // Takes the level's row of rates and line; warns when the level has none.
    void adjust_game_state(int difficulty);

    // The line picture at 0.93 of the answer row's y (a level's line higher by its ratio to
    // NORMAL's, never lower), and the threshold where a block's lower edge meets it.
    void prepare_collision_line();
    void rebase_score_time_speed();
    void init_active_answer();
    // Shows or hides the line, the answer row and the queue together.
    void game_start_view(bool state);
    // One press of the answer row.
    void run_game_state_machine();
    void process_answer();
    void heart_state();
    void rotate_equations();
    void game_over_state();
    void update_score();
    // The score's font: 30 above 99, 20 above 999, 17 above 9999; it never grows back.
    void adjust_font(int64_t score);
    void increase_speed();
    void save_score_data();
    // The active block falls by (root_rate + base_rate) × delta while a game runs.
    void update_active_equation_positions(double delta);
    // A block at or below the line: rotation, a heart lost, and the end when none is left.
    void signal_game_state_collision();

    // Parts; null when missing.
    DA_Rode* get_screen() const;
    Equation_Manager* get_equation_manager() const;
    Potential_Answers_Control* get_answers() const;
    Score_Sprite* get_score_sprite() const;
    Heart_Chances* get_hearts() const;
    eg::Control* get_collision_line_texture() const;
    // The answer buttons' motion.
    const Answer_Feedback& get_feedback() const { return feedback_; }

    void _ready() override;
    void _process(double delta_seconds) override;

private:
    eg::Ref<eg::AudioStream> tap_;
    eg::Ref<eg::AudioStream> right_sound_;
    eg::Ref<eg::AudioStream> wrong_sound_;
    eg::Ref<eg::AudioStream> fanfare_;
    Answer_Feedback feedback_;
    void play_effect(const eg::Ref<eg::AudioStream>& sound, double volume_db);
    // A level's line against NORMAL's; 1 for Play.
    float line_ratio_ = 1.0f;
    void play_tap();
    // The steps both starts share; `level` is null for Play.
    void start_game(const int* level);
    // Play and the difficulty button: shown between games, hidden and still during one.
    void set_start_buttons(bool shown);
};

}  // namespace game
