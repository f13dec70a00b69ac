// Bible: the scripture reader's screen, mounted under "Agent_UI" by the mini-game menu. It
// takes the view with its own camera and pauses the world, centres its logo and offers the
// return button; the pages and the narration are its Bible_UI.
#pragma once

#include <functional>

#include "engine/render/node_2d.hpp"

namespace eg {
class Camera2D;
class Control;
class TextureButton;
}  // namespace eg

namespace game {

class Bible_UI;

class Bible : public eg::Node2D {
    EG_CLASS(Bible, eg::Node2D)
public:
    static constexpr const char* TAP_SOUND = "assets/Audio/Effects/button tap.wav";

    // The logo's x := viewport centre − its drawn width / 2.
    void viewport_responsiveness();

    // The scene's nodes; null when missing.
    eg::Camera2D* get_camera() const;
    eg::TextureButton* get_return_button() const;
    eg::Control* get_logo() const;
    Bible_UI* get_reader() const;

    void _enter_tree() override;
    void _ready() override;

private:
    void lay_out();
};

}  // namespace game
