/*
 * Makes the touch scroll container known to the class database.
 */
#include "ui/ui_types.hpp"

#include "engine/core/class_db.hpp"
#include "ui/touch_scroll_container.hpp"

namespace game {

void register_ui_types(eg::ClassDB& db) { db.register_class<TouchScrollContainer>(); }

}  // namespace game
