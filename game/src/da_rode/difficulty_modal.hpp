// Difficulty_Modal: a chooser of DA Rode difficulty levels, one button per level. Nothing in
// the game opens it yet; its close button and toggle work as a panel's should.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/core/handle.hpp"
#include "engine/ui/color_rect.hpp"

namespace eg {
class BaseButton;
class BoxContainer;
}  // namespace eg

namespace game {

class Difficulty_Modal : public eg::ColorRect {
    EG_CLASS(Difficulty_Modal, eg::ColorRect)
public:
    static constexpr const char* TAP_SOUND = "assets/Audio/Effects/button tap.wav";
    static constexpr const char* BUTTON_THEME = "assets/Styles/Themes/Vorna_UI";

    // Paths of the close button and the box of level buttons in the scene.
    std::string close_button_path = "difficulty_v_box_container/close_button";
    std::string difficulty_vbox_path = "difficulty_v_box_container/difficulty_vbox";
    // Whether the chooser is open.
    bool popup_bool_state = false;

    // Shows or hides the panel.
    void modal_visible(bool state);
    // Opens a closed chooser, closes an open one, with a tap.
    void modal_state();
    // One button per level (value -> display name), in the map's order, each calling `callback`.
    void set_difficulty(const std::map<int, std::string>& levels, const std::function<void()>& callback);
    // A button of `text` in a margin container at the end of `box`, pressing `callback`.
    void init_buttons(eg::BoxContainer* box, const std::string& text, const std::function<void()>& callback, bool uppercase = false);

    eg::BaseButton* get_close_button() const;
    eg::BoxContainer* get_difficulty_vbox() const;

    void _ready() override;
};

}  // namespace game
