// State_Model: the test screen of the player-state record, with a label and four buttons
// (load, save, change power, add letter) whose presses its scene connects to the handlers.
// The record is saved as "Player_State" under "save/" of the per-user data directory.
#pragma once

#include <string>

#include "engine/render/node_2d.hpp"
#include "world/auth_resource.hpp"

namespace eg {
class Label;
}  // namespace eg

namespace game {

class State_Model : public eg::Node2D {
    EG_CLASS(State_Model, eg::Node2D)
public:
    std::string state_file_path = "save/";
    std::string state_file_name = "Player_State";
    eg::Ref<AuthResource> player_data = std::make_shared<AuthResource>();

    // Reads the save file into a fresh copy of the record; when the file is missing or does
    // not read, a warning is logged and the record stays as it was. Then the label.
    void on_load_pressed();
    // Writes the record to the save file (replaced whole), then the label.
    void on_save_pressed();
    // exchange_power(1e-13), then the label.
    void on_change_power_pressed();
    // add_item_to_inventory("placeholder").
    void on_add_letter_pressed();
    // "Power Level : " followed by the power.
    void refresh_label();

    // The save file's full path in the per-user data directory; empty without one.
    std::string save_file() const;
    // The label ("label"); null when missing.
    eg::Label* get_label() const;

    void _ready() override;
};

// The text of a power level as the label shows it: the shortest form that reads back exactly.
std::string power_text(double power);

}  // namespace game
