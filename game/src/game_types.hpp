// The game's node types, registered by name so scene files can build them, and the autoloads
// every scene relies on.
#pragma once

namespace eg {
class ClassDB;
class SceneTree;
}  // namespace eg

namespace game {

// Registers every game class with the class registry.
void register_game_types(eg::ClassDB& db);

// Adds the autoload singletons GameMaster and Constants to `tree`, before any scene.
void install_game_autoloads(eg::SceneTree& tree);

// The first scene of the game.
inline constexpr const char* FIRST_SCENE = "Scenes/App/Pages/Boot/Boot_Index";

}  // namespace game
