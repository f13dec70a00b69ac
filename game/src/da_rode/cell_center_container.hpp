// Cell_Center_Container: one cell of the DA Rode results table, a centred text label.
#pragma once

#include <cstdint>
#include <string>

#include "engine/ui/center_container.hpp"

namespace eg {
class Label;
}

namespace game {

class Cell_Center_Container : public eg::CenterContainer {
    EG_CLASS(Cell_Center_Container, eg::CenterContainer)
public:
    // Sets the label's text and font size (pixels).
    void set_value_string(const std::string& value, int64_t font_size);
    // The label's text; empty without a label.
    std::string get_value_string() const;
    // "margin_container/label"; null when missing.
    eg::Label* get_cell_value() const;
};

}  // namespace game
