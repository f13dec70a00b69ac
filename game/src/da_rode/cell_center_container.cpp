/*
 * Reads and writes a cell's text through a label looked up by its path on every call, so no
 * pointer to it is kept.
 */
#include "da_rode/cell_center_container.hpp"

#include "engine/ui/label.hpp"

namespace game {

EG_REGISTER_CLASS(Cell_Center_Container) { b.method("get_value_string", &Cell_Center_Container::get_value_string); }

eg::Label* Cell_Center_Container::get_cell_value() const { return get_node_as<eg::Label>("margin_container/label"); }

void Cell_Center_Container::set_value_string(const std::string& value, int64_t font_size) {
    eg::Label* label = get_cell_value();
    // Without the label, both text and size are dropped silently.
    if (!label) return;
    label->set_text(value);
    label->set_font_size_override(static_cast<int>(font_size));
}

std::string Cell_Center_Container::get_value_string() const {
    eg::Label* label = get_cell_value();
    return label ? label->get_text() : std::string();
}

}  // namespace game
