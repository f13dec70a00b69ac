// The DA Rode screen opened from the garden's mini-game menu in a headless run, with its
// parts at hand and helpers to press answers where they are drawn.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../world/world_fixture.hpp"
#include "core/constants.hpp"
#include "da_rode/da_rode.hpp"
#include "da_rode/da_rode_game_logic.hpp"
#include "da_rode/data_record_scores.hpp"
#include "da_rode/equation_block.hpp"
#include "da_rode/equation_manager.hpp"
#include "da_rode/game_modal.hpp"
#include "da_rode/heart_chances.hpp"
#include "da_rode/potential_answers_control.hpp"
#include "da_rode/score_sprite.hpp"
#include "engine/audio/audio_server.hpp"
#include "engine/ui/label.hpp"
#include "world/minigame_selection.hpp"

namespace game::testing {

class DaRodeTest : public WorldTest {
protected:
    DA_Rode* screen = nullptr;
    DA_Rode_Game_Logic* game = nullptr;

    // Enters the world on `viewport` and opens DA Rode by its menu entry.
    void open(eg::Vector2i viewport = {375, 812}) {
        enter("fire_button", viewport);
        reopen();
    }
    // Opens the screen again in the same world (after a return).
    void reopen() {
        menu()->on_ez_pressed();
        env->frames(2);  // the label's place, then the table's sizing and fill
        screen = dynamic_cast<DA_Rode*>(world->find_child("DA_Rode"));
        ASSERT_NE(screen, nullptr);
        game = screen->get_game();
        ASSERT_NE(game, nullptr);
    }
    MiniGame_Selection* menu() const { return dynamic_cast<MiniGame_Selection*>(backpack->find_child("MiniGame_Selection")); }
    Equation_Manager* queue() const { return game->get_equation_manager(); }
    Potential_Answers_Control* answers() const { return game->get_answers(); }
    Heart_Chances* hearts() const { return game->get_hearts(); }
    Data_Record_Scores* table() const { return screen->get_game_modal()->get_data_record_scores(); }
    std::string score_text() const { return game->get_score_sprite()->get_value()->get_text(); }
    Constants& constants() const { return *dynamic_cast<Constants*>(env->tree().get_autoload("Constants")); }

    void play() {
        env->tap_control(*screen->get_play_button());
        env->frame();
    }
    // The answer buttons showing (or not showing) the active answer.
    std::vector<eg::BaseButton*> buttons_showing(bool right) const {
        std::vector<eg::BaseButton*> found;
        for (const auto& handle : answers()->texture_button_array) {
            eg::BaseButton* button = handle.get();
            auto* label = dynamic_cast<eg::Label*>(button->get_child(0));
            if ((label->get_text() == std::to_string(answers()->active_block_answer)) == right) found.push_back(button);
        }
        return found;
    }
    // Taps a button with the right answer (or a wrong one); false when none shows one.
    bool press(bool right) {
        std::vector<eg::BaseButton*> found = buttons_showing(right);
        if (found.empty()) return false;
        env->tap_control(*found.front());
        return true;
    }
    // Loses the game's lives by wrong answers (or hits where every button is right).
    void lose_all_lives() {
        for (int guard = 0; guard < 5000 && hearts()->live_hearts > 0; ++guard)
            if (!press(false)) env->frame();
        env->frame();
    }
    // Where a sum starts to fall: its top edge just below the top band (badge, logo, return).
    float start_y(const Equation_Block& block) const {
        return queue()->active_top + block.get_texture_size().y * block.get_sprite_scale() * 0.5f;
    }
    int voices_of(const std::string& path) const {
        int n = 0;
        for (const auto& v : env->audio().get_voice_log()) n += v.stream_path == path;
        return n;
    }
    // The table's shown rows, each as rank, score, time, date.
    std::vector<std::vector<std::string>> shown_rows() const {
        std::vector<std::vector<std::string>> rows;
        for (eg::Node* row : table()->get_data_rows()->get_children()) {
            std::vector<std::string> cells;
            for (eg::Node* cell : row->get_node("row_margin_container/column_h_box_container")->get_children())
                cells.push_back(cell->get_node_as<eg::Label>("margin_container/label")->get_text());
            rows.push_back(cells);
        }
        return rows;
    }
};

}  // namespace game::testing
