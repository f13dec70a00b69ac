// The button walk shared by the character selections: every TextureButton below a node, in a
// depth-first walk in child order, each node before its children.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/core/node.hpp"
#include "engine/ui/texture_button.hpp"

namespace game {

// Appends `node` (when it is an image button) and every image button below it to `out`.
void collect_texture_buttons(eg::Node& node, std::vector<eg::WeakHandle<eg::TextureButton>>& out);

// As collect_texture_buttons, and connects the press of each button it adds to `on_press`
// with that button's node name, for as long as `lifetime` lives.
void wire_texture_buttons(eg::Node& node, std::vector<eg::WeakHandle<eg::TextureButton>>& out, eg::Object* lifetime,
                          const std::function<void(const std::string&)>& on_press);

}  // namespace game
