// The tracing lessons' node types, registered by name so scene files can build them.
#pragma once

namespace eg {
class ClassDB;
}  // namespace eg

namespace game {

// Registers every class of the lessons with `db`.
void register_lesson_types(eg::ClassDB& db);

}  // namespace game
