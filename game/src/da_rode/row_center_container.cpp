/*
 * Fills a table row with cells and turns the coloured band behind them on and off. Cells are
 * instantiated from the scene in `cell`, which _ready loads, so spawning returns null until that
 * scene is there. No flag stores the highlight: the band node's presence is the state.
 */
#include "da_rode/row_center_container.hpp"

#include "core/constants.hpp"
#include "core/game_master.hpp"
#include "da_rode/cell_center_container.hpp"
#include "da_rode/da_rode_services.hpp"
#include "engine/scene/packed_scene.hpp"
#include "engine/ui/box_container.hpp"
#include "engine/ui/color_rect.hpp"
#include "world/world_services.hpp"

namespace game {

EG_REGISTER_CLASS(Row_Center_Container) {}

eg::BoxContainer* Row_Center_Container::get_cell_box() const {
    return get_node_as<eg::BoxContainer>("row_margin_container/column_h_box_container");
}

void Row_Center_Container::set_highlighted(bool highlighted) {
    eg::Node* frame = get_node("row_margin_container");
    if (!frame) return;
    eg::Node* band = frame->get_node("highlight");
    // Acts only on a change, so repeated calls with the same value neither stack bands nor remove
    // a missing one.
    if (highlighted && !band) {
        auto& made = frame->add_new_child<eg::ColorRect>("highlight");
        made.set_owner(frame);
        made.set_color(eg::Color(1.0f, 0.82f, 0.25f, 1.0f));
        // The band takes no mouse events of its own.
        made.set_mouse_filter(eg::MouseFilter::Ignore);
        frame->move_child(made, 0);  // behind the cells
    } else if (!highlighted && band) {
        frame->remove_child(*band);
    }
}

bool Row_Center_Container::is_highlighted() const { return get_node("row_margin_container/highlight") != nullptr; }

void Row_Center_Container::_ready() {
    // A scene assigned before the row enters the tree is kept.
    if (!cell) cell = load_da_rode_scene(*this, Constants::COLUMN_CELL);
}

Cell_Center_Container* Row_Center_Container::spawn_cell_text(const std::string& value, int64_t font_size) {
    GameMaster* gm = world_master(*this);
    eg::BoxContainer* box = get_cell_box();
    if (!gm || !box || !cell) return nullptr;
    // The cast gives null when the scene's root is not a Cell_Center_Container, and callers have
    // to expect that.
    auto* made = dynamic_cast<Cell_Center_Container*>(gm->get_node_instantiate(box, cell));
    if (made) made->set_value_string(value, font_size);
    return made;
}

Cell_Center_Container* Row_Center_Container::spawn_sized_cell_text(const std::string& value, float width, int64_t font_size) {
    Cell_Center_Container* made = spawn_cell_text(value, font_size);
    // Only the minimum width changes; the height the cell already asks for is kept.
    if (made) made->set_custom_minimum_size(eg::Vector2(width, made->get_custom_minimum_size().y));
    return made;
}

}  // namespace game
