// Row_Center_Container: one row of the DA Rode results table, a box of cells made from the
// cell scene.
#pragma once

#include <cstdint>
#include <string>

#include "engine/ui/center_container.hpp"

namespace eg {
class BoxContainer;
class PackedScene;
}  // namespace eg

namespace game {

class Cell_Center_Container;

class Row_Center_Container : public eg::CenterContainer {
    EG_CLASS(Row_Center_Container, eg::CenterContainer)
public:
    // The cell scene (COLUMN_CELL of the catalog), loaded when the row enters the tree.
    eg::Ref<eg::PackedScene> cell;

    // A new last cell showing `value` at `font_size`, `width` pixels wide at least.
    Cell_Center_Container* spawn_sized_cell_text(const std::string& value, float width, int64_t font_size);
    // The same without a width.
    Cell_Center_Container* spawn_cell_text(const std::string& value, int64_t font_size);

    // The row of the game just played stands on a gold band; the others on nothing.
    void set_highlighted(bool highlighted);
    bool is_highlighted() const;

    // "row_margin_container/column_h_box_container"; null when missing.
    eg::BoxContainer* get_cell_box() const;

    void _ready() override;
};

}  // namespace game
