// Popup_Modal: the credits panel of the main menu, a coloured full-width panel that one toggle
// opens and closes (the menu's credits button and the panel's own close button), with a tap
// sound at each press. Hidden at entry, whatever the scene says.
#pragma once

#include <string>

#include "engine/audio/audio_stream.hpp"
#include "engine/ui/color_rect.hpp"

namespace eg {
class BaseButton;
}

namespace game {

class Popup_Modal : public eg::ColorRect {
    EG_CLASS(Popup_Modal, eg::ColorRect)
public:
    static constexpr const char* TAP = "assets/Audio/Effects/button tap.wav";
    // The credits' body text: a share of the screen's width (of 0.6 of its height in
    // landscape), never under the smallest size, px; headings are larger.
    static constexpr float CREDITS_TEXT_SHARE = 0.045f;
    static constexpr float CREDITS_TEXT_SMALLEST = 14.0f;
    // The widest the credits' column grows, in body-text sizes (about 70 letters a line).
    static constexpr float CREDITS_COLUMN_EMS = 36.0f;

    Popup_Modal();

    // Path from this panel to its close button, set in the panel's scene.
    std::string close_button;
    // Whether the panel is open.
    bool popup_bool_state = false;

    // Flips popup_bool_state, shows or hides the panel to match, and plays the tap on the
    // panel (bus "SFX").
    void credits_modal_state();
    // Shows the panel for true, hides it for false.
    void modal_visible(bool visible);
    // The close button, or null when the path names no button.
    eg::BaseButton* get_close_button() const;

    void _ready() override;

private:
    eg::Ref<eg::AudioStream> tap_;

    // Font sizes of the credits' labels for a screen of `view` (px).
    void size_credits_text(eg::Vector2 view);
    // The credits' text in a centred column on a wide screen of `view` (px), below the close
    // button, which stays in the panel's corner.
    void centre_credits(eg::Vector2 view);
};

}  // namespace game
