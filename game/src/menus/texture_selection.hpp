// Texture_Selection: the template of the character panel. It finds and wires its image buttons
// as Characters_Selection does, but a press composes the earlier way (the character alone at
// the origin, no dove: GameMaster::start_player_world) and does no layout. The switch keeps
// the pause flag as it is.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/scene/packed_scene.hpp"
#include "engine/ui/color_rect.hpp"
#include "engine/ui/texture_button.hpp"

namespace game {

class Texture_Selection : public eg::ColorRect {
    EG_CLASS(Texture_Selection, eg::ColorRect)
public:
    Texture_Selection();

    // The garden template (Constants::GARDEN), loaded at entry; null when it did not load.
    eg::Ref<eg::PackedScene> world_template;
    // Button node name -> character scene name (Constants::BUTTON_TO_AGENT_MAPPING).
    std::map<std::string, std::string> button_to_agent_mapping;
    // Every image button found at entry.
    std::vector<eg::WeakHandle<eg::TextureButton>> texture_buttons;

    // Collects and wires the image buttons below `node`, as Characters_Selection does.
    const std::vector<eg::WeakHandle<eg::TextureButton>>& find_texture_buttons(eg::Node& node);
    // Composes the world with the character of button `name` alone and switches to it at the
    // end of this frame (never inside the press, which belongs to the scene being replaced).
    // Another name logs "Invalid button name: "; a failed composition leaves the screen as it is.
    void init_world(const std::string& name);

    void _ready() override;
};

}  // namespace game
