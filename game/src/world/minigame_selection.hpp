// MiniGame_Selection: the backpack's menu of five learning screens. Each button mounts its
// screen under "Agent_UI" unless a screen of that root name is already in the current scene.
#pragma once

#include <array>
#include <string>

#include "engine/core/resource.hpp"
#include "engine/ui/color_rect.hpp"

namespace eg {
class PackedScene;
class TextureButton;
}  // namespace eg

namespace game {

class MiniGame_Selection : public eg::ColorRect {
    EG_CLASS(MiniGame_Selection, eg::ColorRect)
public:
    // One entry of the menu: the button's path in the scene, the screen and its root name.
    struct Entry {
        const char* button_path;
        const char* scene_path;
        const char* guard_name;
    };
    static const std::array<Entry, 5>& entries();

    // Heard at each press.
    static constexpr const char* TAP_SOUND = "assets/Audio/Effects/button tap.wav";
    // Layout: the buttons' side and the row's margin in the scene (px), the menu's width as a
    // share of the screen's height at most (landscape), and of the width on the smallest phones.
    static constexpr float MINI_BUTTON_SIDE = 128.0f;
    static constexpr float MINI_MARGIN = 8.0f;
    static constexpr float LANDSCAPE_SHARE = 0.65f;
    static constexpr float TINY_SHARE = 0.98f;

    // The node that receives the mounted screens.
    std::string parent_node = "Agent_UI";

    // Plays the tap, then mounts the screen of entry `index` (0..4) unless one with its root
    // name is open.
    void open_entry(int index);
    // The press handlers of the five buttons.
    void on_one_two_three_pressed() { open_entry(0); }
    void on_abc_pressed() { open_entry(1); }
    void on_ez_pressed() { open_entry(2); }
    void on_scroll_pressed() { open_entry(3); }
    void on_compass_pressed() { open_entry(4); }

    // Places the menu across the screen with its bottom edge at `bottom` (screen pixels),
    // scaled from the viewport width (bounded in landscape; on the smallest phones the buttons
    // take the gaps between them); called by the backpack's layout.
    void responsive_view(float bottom);
    // The button of entry `index`; null when missing.
    eg::TextureButton* get_button(int index) const;

    void _ready() override;

private:
    std::array<eg::Ref<eg::PackedScene>, 5> scenes_;

    void play_tap();
};

}  // namespace game
