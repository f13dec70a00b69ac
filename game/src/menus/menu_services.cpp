#include "menus/menu_services.hpp"

namespace game {

GameMaster* game_master_of(const eg::Node& node, const std::string& who) {
    eg::SceneTree* tree = node.get_tree();
    auto* master = tree ? dynamic_cast<GameMaster*>(tree->get_autoload("GameMaster")) : nullptr;
    if (!master) eg::log_error(who + ": the GameMaster service is not available.");
    return master;
}

}  // namespace game
