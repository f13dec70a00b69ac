// The interface part of the engine's demo: buttons that react when pressed (a text button
// that counts its presses and changes colour, a picture button that swaps its picture) and a
// scroll container with rows of text. An example of the UI module, outside the engine.
#pragma once

#include "engine/core/math.hpp"
#include "engine/core/node.hpp"

namespace eg {

class CanvasLayer;

// Adds the demo's controls on a new canvas layer "ui_demo" under `demo_root`, laid out for a
// screen of `screen_size` pixels (between the demo's text at the top and its pad at the
// bottom). Returns the layer, owned by `demo_root`.
CanvasLayer& add_ui_demo(Node& demo_root, Vector2 screen_size);

}  // namespace eg
