// Characters_Selection: the panel of the four element characters (water, fire, earth, air).
// Each character is an image button holding its animated figure; the button's node name is the
// key of the catalog's character maps. A press composes the garden with that character and the
// dove (GameMaster::set_tree_world) and switches to it at the end of the frame. Used by the
// main menu and the pause screen.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/scene/packed_scene.hpp"
#include "engine/ui/color_rect.hpp"
#include "engine/ui/texture_button.hpp"

namespace game {

class Characters_Selection : public eg::ColorRect {
    EG_CLASS(Characters_Selection, eg::ColorRect)
public:
    // Where every character starts in the world.
    static constexpr float START_X = 272.0f;
    static constexpr float START_Y = 536.0f;
    // Drawn figure width as a fraction of the viewport width.
    static constexpr float FIGURE_SCALE = 0.3f;
    // The figure whose frame 0 of "default" gives the reference size.
    static constexpr const char* REFERENCE_FIGURE = "fire_ui";
    static constexpr const char* REFERENCE_ANIMATION = "default";
    static constexpr const char* FIGURES[4] = {"water_ui", "fire_ui", "earth_ui", "air_ui"};
    static constexpr const char* BUTTONS[4] = {"water_button", "fire_button", "earth_button", "air_button"};
    // Heard at a press, so that the child knows the choice was taken.
    static constexpr const char* TAP = "assets/Audio/Effects/button tap.wav";

    Characters_Selection();

    // The garden template (Constants::GARDEN), loaded at entry; null when it did not load.
    eg::Ref<eg::PackedScene> world_template;
    // Button node name -> character scene name (Constants::BUTTON_TO_AGENT_MAPPING).
    std::map<std::string, std::string> button_to_agent_mapping;
    // Every image button found at entry.
    std::vector<eg::WeakHandle<eg::TextureButton>> texture_buttons;

    // Collects every image button below `node` (depth-first, each before its children) into
    // texture_buttons and wires its press to init_world with its node name as it is now.
    const std::vector<eg::WeakHandle<eg::TextureButton>>& find_texture_buttons(eg::Node& node);
    // Starts the world for the button named `name`; another name logs "Invalid button name: ".
    void init_world(const std::string& name);
    // Scales the four figures to FIGURE_SCALE of the viewport width (from the fire figure's
    // frame 0) and gives each button that scaled size as its minimum size.
    void responsive_view();
    // The figures' uniform scale set by the last responsive_view; 0 before.
    float get_layout_factor() const { return factor_; }

    void _ready() override;

private:
    float factor_ = 0.0f;
};

}  // namespace game
