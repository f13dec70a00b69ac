/*
 * Turns a press on an image button into a switch to a world scene. At entry the template and the
 * name mapping are filled before the buttons are wired, so a press finds both in place. init_world
 * maps the pressed node's name to a character, has the game master compose the world and hands the
 * result to the scene tree.
 */
#include "menus/texture_selection.hpp"

#include "core/constants.hpp"
#include "engine/core/class_db.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "menus/menu_services.hpp"
#include "menus/selection_buttons.hpp"

namespace game {

EG_REGISTER_CLASS(Texture_Selection) {
    b.method("init_world", &Texture_Selection::init_world);
}

Texture_Selection::Texture_Selection() { set_name("Texture_Selection"); }

void Texture_Selection::_ready() {
    world_template = load_menu_resource<eg::PackedScene>(*this, Constants::GARDEN);
    button_to_agent_mapping = Constants::BUTTON_TO_AGENT_MAPPING();
    find_texture_buttons(*this);
}

const std::vector<eg::WeakHandle<eg::TextureButton>>& Texture_Selection::find_texture_buttons(eg::Node& node) {
    wire_texture_buttons(node, texture_buttons, this, [this](const std::string& name) { init_world(name); });
    return texture_buttons;
}

void Texture_Selection::init_world(const std::string& name) {
    auto it = button_to_agent_mapping.find(name);
    if (it == button_to_agent_mapping.end()) {
        eg::log_error("Invalid button name: " + name);
        return;
    }
    GameMaster* master = game_master_of(*this, "Texture_Selection");
    eg::SceneTree* tree = get_tree();
    if (!master || !tree) return;
    // world_template may be null here, when it did not load; the composed result is what decides
    // whether the switch goes ahead.
    eg::Ref<eg::PackedScene> world = master->start_player_world(Constants::CHARACTERS_DIRECTORY, it->second, world_template);
    if (!world) return;
    // Replacing the current scene right here would destroy this handler's own screen while it
    // runs; the tree's deferred change does it once the frame's handlers are done.
    tree->change_scene_deferred([world] { return world->instantiate(); });
}

}  // namespace game
