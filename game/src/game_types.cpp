/*
 * Enters the game's classes in the class registry and puts two autoloads into the scene tree. The
 * core classes are registered here directly, the rest through one function for each group, so a
 * new class has to be added to its group's function before scene files can build it by name.
 */
#include "game_types.hpp"

#include <memory>

#include "core/constants.hpp"
#include "core/game_master.hpp"
#include "core/utilities.hpp"
#include "da_rode/da_rode_types.hpp"
#include "engine/core/class_db.hpp"
#include "engine/core/scene_tree.hpp"
#include "lessons/lesson_types.hpp"
#include "menus/menu_types.hpp"
#include "reader/reader_types.hpp"
#include "ui/ui_types.hpp"
#include "world/world_types.hpp"

namespace game {

void register_game_types(eg::ClassDB& db) {
    db.register_class<GameMaster>();
    db.register_class<Constants>();
    db.register_class<Utilities>();
    register_menu_types(db);
    register_world_types(db);
    register_ui_types(db);
    register_lesson_types(db);
    register_da_rode_types(db);
    register_reader_types(db);
}

void install_game_autoloads(eg::SceneTree& tree) {
    // Constants first: GameMaster's operations read the catalog.
    tree.add_autoload(std::make_unique<Constants>());
    tree.add_autoload(std::make_unique<GameMaster>());
}

}  // namespace game
