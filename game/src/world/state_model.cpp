/*
 * Keeps a player record in memory and moves it to and from a JSON file. save_file builds the one
 * path that loading and saving share, and _ready makes the folder it lies in. Loading, saving and
 * changing the power each end in refresh_label, whether or not the file work succeeded. Adding a
 * letter skips that, since the label shows only the power.
 */
#include "world/state_model.hpp"

#include <cstdio>
#include <cstdlib>

#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/json/json_reader.hpp"
#include "engine/json/json_writer.hpp"
#include "engine/storage/directories.hpp"
#include "engine/storage/file_access.hpp"
#include "engine/storage/user_data_dir.hpp"
#include "engine/ui/label.hpp"

namespace game {

EG_REGISTER_CLASS(State_Model) {
    b.field("state_file_path", &State_Model::state_file_path);
    b.field("state_file_name", &State_Model::state_file_name);
    b.method("on_load_pressed", &State_Model::on_load_pressed);
    b.method("on_save_pressed", &State_Model::on_save_pressed);
    b.method("on_change_power_pressed", &State_Model::on_change_power_pressed);
    b.method("on_add_letter_pressed", &State_Model::on_add_letter_pressed);
}

// Tries 1 to 17 significant digits and stops at the first text that reads back equal: 0.1 stops at
// one digit, while 0.1 + 0.2 needs all 17 and gives 0.30000000000000004. Seventeen are enough for
// any finite double. NaN never equals itself, so it runs through the whole loop and keeps the last
// text.
std::string power_text(double power) {
    char buffer[40];
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, power);
        if (std::strtod(buffer, nullptr) == power) break;
    }
    return buffer;
}

eg::Label* State_Model::get_label() const { return get_node_as<eg::Label>("label"); }

std::string State_Model::save_file() const {
    auto* dir = get_tree() ? get_tree()->get_service<eg::UserDataDir>() : nullptr;
    // The two parts are joined without a separator, so state_file_path must end in a slash:
    // "save/" and "Player_State" give "save/Player_State".
    return dir ? dir->file_path(state_file_path + state_file_name) : std::string();
}

void State_Model::_ready() {
    auto* dir = get_tree() ? get_tree()->get_service<eg::UserDataDir>() : nullptr;
    if (!dir) return;
    if (eg::make_dir_recursive(dir->file_path(state_file_path)) != eg::Error::OK)
        eg::log_error("State_Model: cannot make the save directory " + dir->file_path(state_file_path));
}

void State_Model::on_load_pressed() {
    const std::string path = save_file();
    // Each step passes a null or empty result on to the next, so a missing directory, file or
    // valid record all end in the one warning below.
    auto file = path.empty() ? nullptr : eg::FileAccess::open(path, eg::FileAccess::Mode::READ);
    std::optional<eg::Variant> data = file ? eg::json::parse(file->get_as_text()) : std::nullopt;
    eg::Ref<AuthResource> read = data ? AuthResource::from_variant(*data) : nullptr;
    // The old record is replaced only by a non-null one, because the other handlers use
    // player_data without a check.
    if (read) player_data = read;
    else eg::log_warning("State_Model: no player state to load at " + path);
    refresh_label();
}

void State_Model::on_save_pressed() {
    const std::string path = save_file();
    auto file = path.empty() ? nullptr : eg::FileAccess::open(path, eg::FileAccess::Mode::WRITE);
    if (file) {
        file->store_string(eg::json::stringify(player_data->to_variant()));
        // The result of close decides whether the save counts as failed, so it must be tested
        // before the file is let go.
        if (file->close() != eg::Error::OK) eg::log_error("State_Model: the player state could not be saved at " + path);
    } else {
        eg::log_error("State_Model: the player state could not be saved at " + path);
    }
    refresh_label();
}

void State_Model::on_change_power_pressed() {
    player_data->exchange_power(0.0000000000001);
    refresh_label();
}

void State_Model::on_add_letter_pressed() { player_data->add_item_to_inventory("placeholder"); }

void State_Model::refresh_label() {
    // The digits of power_text let the label tell 1 from 1.0000000000001; a six-digit print would
    // show both as 1.
    if (eg::Label* label = get_label()) label->set_text("Power Level : " + power_text(player_data->power));
}

}  // namespace game
