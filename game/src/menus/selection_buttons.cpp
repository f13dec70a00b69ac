/*
 * Gathers the image buttons of a subtree, parents before children, and ties each press to one
 * callback that receives the button's node name.
 */
#include "menus/selection_buttons.hpp"

namespace game {

void collect_texture_buttons(eg::Node& node, std::vector<eg::WeakHandle<eg::TextureButton>>& out) {
    if (auto* button = dynamic_cast<eg::TextureButton*>(&node)) out.emplace_back(button);
    for (eg::Node* child : node.get_children()) collect_texture_buttons(*child, out);
}

void wire_texture_buttons(eg::Node& node, std::vector<eg::WeakHandle<eg::TextureButton>>& out, eg::Object* lifetime,
                          const std::function<void(const std::string&)>& on_press) {
    // The list may already hold buttons from an earlier call; starting past them keeps those from
    // being connected twice.
    const size_t first_new = out.size();
    collect_texture_buttons(node, out);
    for (size_t i = first_new; i < out.size(); ++i) {
        eg::TextureButton* button = out[i].get();
        const std::string name = button->get_name();  // the name at wiring time decides
        button->pressed.connect([on_press, name] { on_press(name); }, lifetime);
    }
}

}  // namespace game
