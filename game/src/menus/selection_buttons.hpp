// The button walk shared by the character selections: every TextureButton below a node, in a
// depth-first walk in child order, each node before its children.
#pragma once

#include <vector>

#include "engine/core/handle.hpp"
#include "engine/core/node.hpp"
#include "engine/ui/texture_button.hpp"

namespace game {

// Appends `node` (when it is an image button) and every image button below it to `out`.
void collect_texture_buttons(eg::Node& node, std::vector<eg::WeakHandle<eg::TextureButton>>& out);

}  // namespace game
