/*
 * Finds the GameMaster autoload for the menu screens and works out the size of their corner
 * buttons.
 */
#include "menus/menu_services.hpp"

#include <algorithm>

#include "core/portrait_column.hpp"

namespace game {

GameMaster* game_master_of(const eg::Node& node, const std::string& who) {
    eg::SceneTree* tree = node.get_tree();
    auto* master = tree ? dynamic_cast<GameMaster*>(tree->get_autoload("GameMaster")) : nullptr;
    if (!master) eg::log_error(who + ": the GameMaster service is not available.");
    return master;
}

float corner_button_side(eg::Vector2 view) {
    constexpr float PHONE_SIDE = 62.0f;
    // Characters on the smallest screens are about a fifth of the shorter side.
    constexpr float SMALL_SCREEN_SHARE = 0.17f;
    const float smallest = smallest_child_control(view);
    // The outer max comes last, so the floor beats the cap. With smallest 48, a shorter side of
    // 400 gives min(62, 68) = 62, and 320 gives min(62, 54.4) = 54.4.
    return std::max(smallest, std::min(std::max(PHONE_SIDE, 1.2f * smallest), SMALL_SCREEN_SHARE * std::min(view.x, view.y)));
}

}  // namespace game
