// Registers the core's node and resource types (Node, Timer, Resource...) with the class
// registry, so that scene files can name them. Safe to call more than once.
#pragma once

namespace eg {

class ClassDB;

// Adds the core classes to `db`.
void register_core_classes(ClassDB& db);

}  // namespace eg
