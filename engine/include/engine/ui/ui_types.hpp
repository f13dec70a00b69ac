// Registration of the user-interface classes with the class registry, so that scene files
// can build controls and set their properties by name.
#pragma once

namespace eg {

class ClassDB;

// Adds every control, container, style box and the Theme to `db`. Safe to call twice.
void register_ui_types(ClassDB& db);

}  // namespace eg
