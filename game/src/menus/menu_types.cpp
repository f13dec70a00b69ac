/*
 * Registers the seven node classes of the menus with the class database, one call each; a further
 * menu class needs its header and its own line here before scene files can name it.
 */
#include "menus/menu_types.hpp"

#include "engine/core/class_db.hpp"
#include "menus/boot_index.hpp"
#include "menus/characters_selection.hpp"
#include "menus/dissolve_transition.hpp"
#include "menus/popup_modal.hpp"
#include "menus/start_index.hpp"
#include "menus/texture_selection.hpp"
#include "menus/tween_modulate_a.hpp"

namespace game {

void register_menu_types(eg::ClassDB& db) {
    db.register_class<Tween_Modulate_A>();
    db.register_class<Dissolve_Transition>();
    db.register_class<Boot_Index>();
    db.register_class<Popup_Modal>();
    db.register_class<Characters_Selection>();
    db.register_class<Texture_Selection>();
    db.register_class<Start_Index>();
}

}  // namespace game
