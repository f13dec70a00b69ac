// Difficulty_Modal: the chooser of DA Rode difficulty levels, opened by the screen's difficulty
// button. One button per level, each with the level's name and its stars (1 to 5), so that a
// child who cannot read sees how hard it is; a press says which level it was.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/core/handle.hpp"
#include "engine/ui/color_rect.hpp"

namespace eg {
class BaseButton;
class BoxContainer;
class Button;
}  // namespace eg

namespace game {

class Difficulty_Modal : public eg::ColorRect {
    EG_CLASS(Difficulty_Modal, eg::ColorRect)
public:
    static constexpr const char* TAP_SOUND = "assets/Audio/Effects/button tap.wav";
    static constexpr const char* BUTTON_THEME = "assets/Styles/Themes/Vorna_UI";
    // The stars of level n (0 = the easiest) are "assets/UI/DA_Rode/level_<n + 1>.png".
    static std::string level_picture(int level);

    // Paths of the close button and the box of level buttons in the scene.
    std::string close_button_path = "difficulty_v_box_container/close_button";
    std::string difficulty_vbox_path = "difficulty_v_box_container/difficulty_vbox";
    // Whether the chooser is open.
    bool popup_bool_state = false;

    // Shows or hides the panel.
    void modal_visible(bool state);
    // Opens a closed chooser, closes an open one, with a tap.
    void modal_state();
    // One button per level (value -> display name), in the map's order; a press calls
    // `callback` with its level.
    void set_difficulty(const std::map<int, std::string>& levels, const std::function<void(int)>& callback);
    // A button of `text` in a margin container at the end of `box`, pressing `callback`.
    eg::Button* init_buttons(eg::BoxContainer* box, const std::string& text, const std::function<void()>& callback,
                             bool uppercase = false);
    // Centred on the screen; every button a finger wide (10 % of the shorter side, 44 px at
    // least) and the whole panel on the screen.
    void responsive_view();

    eg::BaseButton* get_close_button() const;
    eg::BoxContainer* get_difficulty_vbox() const;
    // The level buttons, in the order they were made.
    std::vector<eg::Button*> get_level_buttons() const;

    void _ready() override;
};

}  // namespace game
