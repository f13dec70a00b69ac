// How the menu screens reach the game's autoloads from inside the tree. Each lookup logs one
// error naming the asking screen when the service is missing, so a broken start-up is visible.
#pragma once

#include <string>

#include "core/game_master.hpp"
#include "engine/core/node.hpp"

namespace game {

// The GameMaster autoload of `node`'s tree; null (error logged, naming `who`) when `node` is
// outside a tree or the tree has none.
GameMaster* game_master_of(const eg::Node& node, const std::string& who);

// Loads the packaged resource at `path` through `node`'s tree as T; null when it is missing or
// of another kind (the loader logs which), or when `node` is outside a tree.
template <class T>
eg::Ref<T> load_menu_resource(const eg::Node& node, const std::string& path);

// The side of the menu's corner buttons (the parent's credits button and the panel's close
// button) on a screen of `view` pixels: 62 px on a phone, more on larger screens, but on the
// smallest screens no bigger than the characters a child picks, and never below a fingertip.
float corner_button_side(eg::Vector2 view);

}  // namespace game

#include "menus/menu_services_impl.hpp"
