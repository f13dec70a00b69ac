// Registers the DA Rode node types with the class registry.
#pragma once

namespace eg {
class ClassDB;
}

namespace game {

void register_da_rode_types(eg::ClassDB& db);

}  // namespace game
