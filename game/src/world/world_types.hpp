// The garden world's node and record types, registered by name so scene files can build them.
#pragma once

namespace eg {
class ClassDB;
}  // namespace eg

namespace game {

// Registers every class of the garden world with `db`.
void register_world_types(eg::ClassDB& db);

}  // namespace game
