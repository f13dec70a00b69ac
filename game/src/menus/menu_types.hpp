// The node types of the start-up and menu screens, registered by name for the scene files.
#pragma once

namespace eg {
class ClassDB;
}

namespace game {

// Registers Boot_Index, Tween_Modulate_A, Start_Index, Popup_Modal, Characters_Selection and
// Texture_Selection with `db`.
void register_menu_types(eg::ClassDB& db);

}  // namespace game
