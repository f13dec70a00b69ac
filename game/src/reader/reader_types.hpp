// Registers the scripture reader's node types with the class registry.
#pragma once

namespace eg {
class ClassDB;
}

namespace game {

// Bible and Bible_UI, so that scene files can use them.
void register_reader_types(eg::ClassDB& db);

}  // namespace game
