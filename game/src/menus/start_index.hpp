// Start_Index: the main menu. From top to bottom: the logo, the avatar banner, the character
// selection, the information area and the footer; a credits button opens and closes the
// credits panel. Loops its ambience while shown and lays itself out once, at entry.
#pragma once

#include <string>

#include "engine/audio/audio_stream.hpp"
#include "engine/ui/control.hpp"

namespace eg {
class AudioStreamPlayer;
class BaseButton;
}  // namespace eg

namespace game {

class Popup_Modal;
class Characters_Selection;
class GameMaster;

class Start_Index : public eg::Control {
    EG_CLASS(Start_Index, eg::Control)
public:
    static constexpr const char* AMBIENCE = "assets/Audio/Start_Title/avatar_select.ogg";
    static constexpr const char* LOGO = "Logo_Sprite_Container";
    static constexpr const char* BANNER = "choose_avatar_margin_container";
    static constexpr const char* SELECTION = "Characters_Selection";
    static constexpr const char* INFO = "Info_Container";
    static constexpr const char* FOOTER = "Footer_Margin_Container";
    // The centred column that holds the design from the logo to the information area.
    static constexpr const char* COLUMN = "portrait_column";
    // The credits button on a phone, px, and its distance from the corner, which scales with
    // the button (corner_button_side gives its size on every screen).
    static constexpr float CREDITS_BUTTON_SIDE = 62.0f;
    static constexpr float CREDITS_BUTTON_MARGIN = 14.0f;
    // The logo's width on the full-width design, as a share of the screen's width.
    static constexpr float LOGO_WIDTH_SHARE = 0.45f;
    // A logo drawn narrower than this share of the screen cannot be read.
    static constexpr float READABLE_LOGO_SHARE = 0.3f;

    Start_Index();

    // Paths from this screen to the credits button and to the credits panel, set in the scene.
    std::string credits_button;
    std::string popup_credits_modal;

    // The five layout calls, top to bottom: logo, banner below it, selection below that, the
    // information area from the footer, then the credits panel between banner and information;
    // in a narrower centred column where the characters would not fit above the information.
    void responsive_view();

    // The parts, or null when the scene lacks them.
    eg::BaseButton* get_credits_button() const;
    Popup_Modal* get_popup_credits_modal() const;
    eg::Control* get_part(const char* name) const;
    // The ambience player, or null when the loop did not start.
    eg::AudioStreamPlayer* get_ambience_player() const;

    void _ready() override;

private:
    eg::WeakHandle<eg::Node> ambience_player_;

    // The five calls with the metrics of a column `width` wide (the column control, when the
    // scene has one, is centred and sized to it).
    void lay_out_column(GameMaster& master, eg::Control* column, float width, float banner_height);
    // True when the character rows end above the information area.
    bool characters_fit() const;
    // Grows a logo that a narrow column drew too small, into the room above the banner.
    void readable_logo(eg::Vector2 view);
};

}  // namespace game
