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

}  // namespace game

#include "menus/menu_services_impl.hpp"
