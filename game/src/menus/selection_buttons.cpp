#include "menus/selection_buttons.hpp"

namespace game {

void collect_texture_buttons(eg::Node& node, std::vector<eg::WeakHandle<eg::TextureButton>>& out) {
    if (auto* button = dynamic_cast<eg::TextureButton*>(&node)) out.emplace_back(button);
    for (eg::Node* child : node.get_children()) collect_texture_buttons(*child, out);
}

}  // namespace game
