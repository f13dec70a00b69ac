// The game's shared interface controls, registered by name so scene files can build them.
#pragma once

namespace eg {
class ClassDB;
}  // namespace eg

namespace game {

// Registers every shared control with `db`.
void register_ui_types(eg::ClassDB& db);

}  // namespace game
