/*
 * Passes the node classes of the arithmetic game to the class registry in a single call.
 */
#include "da_rode/da_rode_types.hpp"

#include "da_rode/cell_center_container.hpp"
#include "da_rode/da_rode.hpp"
#include "da_rode/da_rode_game_logic.hpp"
#include "da_rode/data_record_scores.hpp"
#include "da_rode/difficulty_modal.hpp"
#include "da_rode/equation_block.hpp"
#include "da_rode/equation_manager.hpp"
#include "da_rode/game_modal.hpp"
#include "da_rode/heart_chances.hpp"
#include "da_rode/potential_answers_control.hpp"
#include "da_rode/row_center_container.hpp"
#include "da_rode/score_sprite.hpp"
#include "engine/core/class_db.hpp"

namespace game {

// A class's EG_REGISTER_CLASS block describes its fields and methods, while this is where the
// class itself is handed to `db`, so a new node class needs a line here too. The list runs from
// the parts to the nodes that look them up.
void register_da_rode_types(eg::ClassDB& db) {
    db.register_class<Equation_Block>();
    db.register_class<Equation_Manager>();
    db.register_class<Potential_Answers_Control>();
    db.register_class<Heart_Chances>();
    db.register_class<Score_Sprite>();
    db.register_class<Cell_Center_Container>();
    db.register_class<Row_Center_Container>();
    db.register_class<Data_Record_Scores>();
    db.register_class<Game_Modal>();
    db.register_class<Difficulty_Modal>();
    db.register_class<DA_Rode_Game_Logic>();
    db.register_class<DA_Rode>();
}

}  // namespace game
