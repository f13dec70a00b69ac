/*
 * Runs one arithmetic game from start to result. start_game resets the rates, the queue, the score
 * and the hearts and then sets game_start; from there each frame moves the active block down and
 * tests it against collision_line, while the answer row's chosen_answer signal drives
 * run_game_state_machine. A right answer and a block reaching the line both go through
 * rotate_equations, which keeps active_equation_block and active_answer in step with the manager's
 * queue. Each path that can cost a heart ends in game_over_state, which saves the result, brings
 * the start buttons back and clears game_start. Parts are looked up at each use, and a step whose
 * part is missing is skipped.
 */
#include "da_rode/da_rode_game_logic.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core/constants.hpp"
#include "core/game_master.hpp"
#include "da_rode/da_rode.hpp"
#include "da_rode/da_rode_services.hpp"
#include "da_rode/data_record_scores.hpp"
#include "da_rode/equation_block.hpp"
#include "da_rode/equation_manager.hpp"
#include "da_rode/game_modal.hpp"
#include "da_rode/heart_chances.hpp"
#include "da_rode/potential_answers_control.hpp"
#include "da_rode/score_sprite.hpp"
#include "engine/audio/audio_stream.hpp"
#include "engine/core/log.hpp"
#include "engine/render/animation_player.hpp"
#include "engine/render/sprite_2d.hpp"
#include "engine/ui/base_button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/texture_button.hpp"
#include "world/world_services.hpp"

namespace game {

EG_REGISTER_CLASS(DA_Rode_Game_Logic) {
    b.field("game_start", &DA_Rode_Game_Logic::game_start).not_stored();
    b.field("base_rate", &DA_Rode_Game_Logic::base_rate).not_stored();
    b.field("collision_line", &DA_Rode_Game_Logic::collision_line).not_stored();
    b.method("init_da_rode", &DA_Rode_Game_Logic::init_da_rode);
    b.method("init_da_rode_api", &DA_Rode_Game_Logic::init_da_rode_api);
    b.method("run_game_state_machine", &DA_Rode_Game_Logic::run_game_state_machine);
}

const std::map<int, std::string>& DA_Rode_Game_Logic::difficulty_names() {
    static const std::map<int, std::string> names{
        {EASY, "EASY"}, {NORMAL, "NORMAL"}, {INTENSE, "INTENSE"}, {ABSURD, "ABSURD"}, {RELENTLESS, "RELENTLESS"}};
    return names;
}

// Each row needs all four keys, and each level a display name, because adjust_game_state reads
// them with at(), which throws on a missing key. The two rates add up to the starting speed: 28
// pixels per second for EASY, 120 for RELENTLESS. The line value counts through its ratio to
// NORMAL's 440, not as a place on the screen.
const std::map<int, std::map<std::string, int64_t>>& DA_Rode_Game_Logic::speed_challenge() {
    static const std::map<int, std::map<std::string, int64_t>> rows{
        {EASY, {{"root_rate", 20}, {"base_rate", 8}, {"acceleration_rate", 2}, {"collision_line", 470}}},
        {NORMAL, {{"root_rate", 30}, {"base_rate", 12}, {"acceleration_rate", 4}, {"collision_line", 440}}},
        {INTENSE, {{"root_rate", 40}, {"base_rate", 16}, {"acceleration_rate", 8}, {"collision_line", 400}}},
        {ABSURD, {{"root_rate", 50}, {"base_rate", 30}, {"acceleration_rate", 16}, {"collision_line", 370}}},
        {RELENTLESS, {{"root_rate", 70}, {"base_rate", 50}, {"acceleration_rate", 32}, {"collision_line", 320}}},
    };
    return rows;
}

// --- Parts ---

DA_Rode* DA_Rode_Game_Logic::get_screen() const { return dynamic_cast<DA_Rode*>(get_parent()); }
Equation_Manager* DA_Rode_Game_Logic::get_equation_manager() const { return get_node_as<Equation_Manager>("equations/Equation_Manager"); }
Potential_Answers_Control* DA_Rode_Game_Logic::get_answers() const {
    return get_node_as<Potential_Answers_Control>("game_control/potential_answers_control");
}
Score_Sprite* DA_Rode_Game_Logic::get_score_sprite() const { return get_node_as<Score_Sprite>("score_background"); }
Heart_Chances* DA_Rode_Game_Logic::get_hearts() const { return get_node_as<Heart_Chances>("game_control/heart_control_container"); }
eg::Control* DA_Rode_Game_Logic::get_collision_line_texture() const { return get_node_as<eg::Control>("collision_line_texture"); }

void DA_Rode_Game_Logic::_ready() {
    if (GameMaster* gm = world_master(*this)) {
        tap_ = gm->load_audiostream(DA_Rode::TAP_SOUND);
        right_sound_ = gm->load_audiostream(RIGHT_SOUND);
        wrong_sound_ = gm->load_audiostream(WRONG_SOUND);
        fanfare_ = gm->load_audiostream(FANFARE_SOUND);
    }
    // The line, the answer row and the queue stay hidden until a start shows them.
    game_start_view(false);
    if (Potential_Answers_Control* answers = get_answers())
        answers->chosen_answer.connect(this, &DA_Rode_Game_Logic::run_game_state_machine);
    set_process(true);
}

void DA_Rode_Game_Logic::_process(double delta_seconds) {
    // Moving comes before testing, so a block that crosses the line is dealt with in the same
    // frame.
    update_active_equation_positions(delta_seconds);
    signal_game_state_collision();
}

// --- Starts ---

void DA_Rode_Game_Logic::init_da_rode() {
    if (game_start) return;
    start_game(nullptr);
}

void DA_Rode_Game_Logic::init_da_rode_api(int difficulty) {
    if (game_start) return;
    // The level goes in by pointer because EASY is 0: the number alone could not tell a level from
    // Play, which passes null.
    start_game(&difficulty);
}

void DA_Rode_Game_Logic::start_game(const int* level) {
    // Every game starts from Play's rates, so that a level never changes a later Play game.
    root_rate = PLAY_ROOT_RATE;
    acceleration_rate = PLAY_ACCELERATION_RATE;
    line_ratio_ = 1.0f;
    variant = PLAY_VARIANT;
    DA_Rode* screen = get_screen();
    Equation_Manager* manager = get_equation_manager();
    if (screen && screen->get_game_modal()) screen->get_game_modal()->set_modal_state(Game_Modal::DISABLED);
    set_start_buttons(false);
    if (manager) {
        // The queue is laid out from the settled place of the "next" label, or from the origin
        // when there is no screen.
        manager->init_dynamic_equation_blocks(screen ? screen->next_position_vector : eg::Vector2());
        active_equation_block = manager->get_active_equation();
    }
    rebase_score_time_speed();
    if (level) adjust_game_state(*level);
    // This needs the active block for its height and line_ratio_ from the level, so it follows
    // both the queue's setup and adjust_game_state.
    prepare_collision_line();
    init_active_answer();
    if (Heart_Chances* hearts = get_hearts()) hearts->init_hearts();
    // Set once the block, the line, the answers and the hearts are ready, since the fall begins
    // with the next frame that sees it true.
    game_start = true;
    game_start_view(true);
}

void DA_Rode_Game_Logic::set_start_buttons(bool shown) {
    DA_Rode* screen = get_screen();
    GameMaster* gm = world_master(*this);
    if (!screen || !gm) return;
    gm->set_node_state(screen->get_play_button(), shown);
    gm->set_node_state(screen->get_difficulty_button(), shown);
}

void DA_Rode_Game_Logic::adjust_game_state(int difficulty) {
    auto found = speed_challenge().find(difficulty);
    if (found == speed_challenge().end()) {
        // The game still starts after this warning: the rates, the line ratio and the variant stay
        // as start_game set them, so it plays and is filed as a Play game.
        eg::log_warning("Difficulty not found in speed_challenge for speed adjustment.");
        return;
    }
    const auto& row = found->second;
    root_rate = row.at("root_rate");
    base_rate = row.at("base_rate");
    acceleration_rate = row.at("acceleration_rate");
    collision_line = static_cast<float>(row.at("collision_line"));
    // RELENTLESS gives 320 / 440, about 0.73, and raises the line; EASY gives 470 / 440, about
    // 1.07, which prepare_collision_line caps so that the line stays at NORMAL's place.
    line_ratio_ = collision_line / static_cast<float>(speed_challenge().at(NORMAL).at("collision_line"));
    variant = difficulty_names().at(difficulty);
}

void DA_Rode_Game_Logic::prepare_collision_line() {
    GameMaster* gm = world_master(*this);
    Potential_Answers_Control* answers = get_answers();
    if (!gm || !answers) return;
    const float normal_line = gm->viewport_y_position_control(answers, true, 0.93f);
    // With normal_line at 800, INTENSE (400 / 440) puts the line at about 727, while EASY's 854 is
    // cut back to 800.
    float y_line = std::min(normal_line, normal_line * line_ratio_);
    // A raised line still leaves the sum room to fall: at least twice its height below its start.
    Equation_Block* active = active_equation_block.get();
    // The factor is 2.5 because half a block is taken off again below. A block starting at y 100
    // and drawn 60 high gets a line no higher than 250 and a threshold of 220, a fall of 120 or
    // two heights. The outer min wins over this, so the line never drops below normal_line.
    if (Equation_Manager* queue = get_equation_manager(); queue && active && line_ratio_ < 1.0f)
        y_line = std::min(normal_line, std::max(y_line, active->get_position().y + 2.5f * active->get_texture_size().y * active->get_sprite_scale()));
    if (eg::Control* line = get_collision_line_texture()) line->set_position(eg::Vector2(line->get_position().x, y_line));
    float half_block = 0.0f;
    if (Equation_Block* block = active_equation_block.get()) half_block = block->get_texture_size().y * block->get_sprite_scale() / 2.0f;
    // Replaces the table value that adjust_game_state stored. A block's position is compared with
    // this directly, so half its drawn height comes off to make the lower edge count; without an
    // active block nothing is taken off.
    collision_line = y_line - half_block;
}

void DA_Rode_Game_Logic::rebase_score_time_speed() {
    // The label's text is the score itself: update_score reads it back and adds one, so a new game
    // has to begin at "0".
    if (Score_Sprite* badge = get_score_sprite(); badge && badge->get_value()) badge->get_value()->set_text("0");
    base_rate = START_BASE_RATE;
    if (GameMaster* gm = world_master(*this)) elapsed_time = gm->init_elapsed_time();
}

void DA_Rode_Game_Logic::init_active_answer() {
    Equation_Manager* manager = get_equation_manager();
    // A negative answer leaves the answer row as it was. Without a manager the answer is 0, which
    // still fills the row.
    active_answer = manager ? manager->get_active_equation_answer() : 0;
    if (active_answer >= 0)
        if (Potential_Answers_Control* answers = get_answers()) answers->init_potential_answers(active_answer);
}

void DA_Rode_Game_Logic::game_start_view(bool state) {
    if (eg::Control* line = get_collision_line_texture()) line->set_visible(state);
    if (Potential_Answers_Control* answers = get_answers()) answers->set_visible(state);
    if (auto* queue = get_node_as<eg::CanvasItem>("equations")) queue->set_visible(state);
}

// --- A press ---

void DA_Rode_Game_Logic::run_game_state_machine() {
    Heart_Chances* hearts = get_hearts();
    // Presses after the last heart is gone do nothing.
    if (!hearts || hearts->live_hearts == 0) return;
    process_answer();
    heart_state();
    // Last, so that a heart lost by this very press can end the game at once.
    game_over_state();
}

void DA_Rode_Game_Logic::play_effect(const eg::Ref<eg::AudioStream>& sound, double volume_db) {
    GameMaster* gm = world_master(*this);
    if (gm && get_screen()) gm->play_one_time_wav_stream(get_screen(), sound, volume_db, "SFX");
}

void DA_Rode_Game_Logic::play_tap() { play_effect(tap_, -5.0); }

void DA_Rode_Game_Logic::process_answer() {
    Potential_Answers_Control* answers = get_answers();
    if (!answers || !answers->user_selected || !answers->answer_is_correct) return;
    // Before the rotation, so the next sum already falls faster: at NORMAL the first right answer
    // takes the speed from 42 to 46 pixels per second.
    increase_speed();
    rotate_equations();
    update_score();
    play_tap();
    play_effect(right_sound_, -3.0);
    if (eg::BaseButton* button = answers->pressed_button.get()) feedback_.right(*button);
}

// A wrong answer costs a heart but does not rotate the queue: the same sum keeps falling at the
// same speed and can be answered again.
void DA_Rode_Game_Logic::heart_state() {
    Potential_Answers_Control* answers = get_answers();
    if (!answers || !answers->user_selected || answers->answer_is_correct) return;
    play_tap();
    play_effect(wrong_sound_, 0.0);
    if (eg::BaseButton* button = answers->pressed_button.get()) feedback_.wrong(*button);
    if (Heart_Chances* hearts = get_hearts()) hearts->lose_heart_state();
}

void DA_Rode_Game_Logic::rotate_equations() {
    Equation_Manager* manager = get_equation_manager();
    if (!manager) return;
    DA_Rode* screen = get_screen();
    manager->cycle_dynamic_equation_blocks(screen ? screen->next_position_vector : eg::Vector2());
    active_equation_block = manager->get_active_equation();
    // Must follow the cycle, because it asks the manager for the answer of whichever block is
    // active now.
    init_active_answer();
}

void DA_Rode_Game_Logic::increase_speed() { base_rate += acceleration_rate; }

void DA_Rode_Game_Logic::update_score() {
    Score_Sprite* badge = get_score_sprite();
    eg::Label* value = badge ? badge->get_value() : nullptr;
    if (!value) return;
    // A text that does not begin with a number reads as 0, so the score then becomes 1.
    const int64_t score = std::strtoll(value->get_text().c_str(), nullptr, 10) + 1;
    if (eg::AnimationPlayer* flash = badge->get_score_animation()) flash->play("score_flash");
    adjust_font(score);
    value->set_text(std::to_string(score));
}

void DA_Rode_Game_Logic::adjust_font(int64_t score) {
    int64_t size = 0;
    if (score > 9999) size = 17;
    else if (score > 999) size = 20;
    else if (score > 99) size = 30;
    // Zero means a score of 99 or less, which keeps the current font. The override is set only on
    // a change: 100 sets 30, and 101 finds it already applied.
    if (size == 0 || size == font_size) return;
    if (Score_Sprite* badge = get_score_sprite(); badge && badge->get_value()) badge->get_value()->set_font_size_override(static_cast<int>(size));
    font_size = size;
}

// --- The end ---

void DA_Rode_Game_Logic::game_over_state() {
    Heart_Chances* hearts = get_hearts();
    // Only a running game ends, so a result is saved once.
    if (!hearts || hearts->live_hearts != 0 || !game_start) return;
    // Saved before the panel opens, so that a table filled from the file afterwards can include
    // this game and mark its row by last_saved_key.
    save_score_data();
    feedback_.settle();
    play_effect(fanfare_, -2.0);
    DA_Rode* screen = get_screen();
    if (Score_Sprite* badge = get_score_sprite(); screen && badge && badge->get_value()) screen->show_final_score(badge->get_value()->get_text());
    if (Game_Modal* modal = screen ? screen->get_game_modal() : nullptr) {
        // The table ranks the games of the level just played.
        if (Data_Record_Scores* table = modal->get_data_record_scores()) table->shown_variant = variant;
        modal->set_modal_state(Game_Modal::ACTIVE);
    }
    set_start_buttons(true);
    // Stops the fall and lets both starts work again; it also keeps a later call from saving the
    // same game twice.
    game_start = false;
    game_start_view(false);
}

namespace {
// Minutes as the table shows them: at most two decimals, no trailing zeros ("1.5", "0.07", "0").
std::string minutes_text(double minutes) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", minutes);
    std::string s = text;
    while (!s.empty() && s.back() == '0') s.pop_back();
    // The point stops the stripping, so zeros of the whole part survive: "10.00" becomes "10." and
    // then "10", and "1.50" becomes "1.5".
    if (!s.empty() && s.back() == '.') s.pop_back();
    // A tiny negative time prints as "-0.00" and would otherwise show as "-0".
    return s == "-0" ? "0" : s;
}
}  // namespace

void DA_Rode_Game_Logic::save_score_data() {
    GameMaster* gm = world_master(*this);
    Constants* constants = da_rode_constants(*this);
    DA_Rode* screen = get_screen();
    Game_Modal* modal = screen ? screen->get_game_modal() : nullptr;
    Data_Record_Scores* table = modal ? modal->get_data_record_scores() : nullptr;
    Score_Sprite* badge = get_score_sprite();
    if (!gm || !constants || !table) return;
    eg::Dictionary result;
    result.set("score", badge && badge->get_value() ? badge->get_value()->get_text() : std::string("0"));
    result.set("time", minutes_text(gm->get_elapsed_time_minutes(elapsed_time)));
    result.set("date", gm->get_this_date_time());
    // The table takes the first three fields of a stored result as date, score and time, and the
    // store's keys are written sorted. Any further key must therefore sort after "time", as
    // "variant" does.
    result.set("variant", variant);
    table->save_da_rode_dict_json(constants->DA_RODE_PATH, result);
}

// --- Every frame ---

void DA_Rode_Game_Logic::update_active_equation_positions(double delta) {
    Equation_Block* block = active_equation_block.get();
    if (!block || block->equation_state != Equation_Block::ACTIVE || !game_start) return;
    const double speed = static_cast<double>(root_rate + base_rate);
    // Scaling by the frame time keeps the fall independent of the frame rate: 32 pixels per second
    // over a frame of 1/60 second is about 0.53 pixels.
    block->set_position(block->get_position() + eg::Vector2(0.0f, static_cast<float>(speed * delta)));
}

void DA_Rode_Game_Logic::signal_game_state_collision() {
    Equation_Block* block = active_equation_block.get();
    if (!block || block->get_position().y < collision_line) return;
    // The block has to be replaced here: left active, it would still be past the line in the next
    // frame and cost another heart. The speed is not raised, as the sum was not answered.
    rotate_equations();
    if (Heart_Chances* hearts = get_hearts()) hearts->lose_heart_state();
    game_over_state();
}

}  // namespace game
