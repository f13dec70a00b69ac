/*
 * Enters the garden world's node and record classes in the class database the caller passes in,
 * one call per class. Each class's own header is included because registering needs the full type.
 */
#include "world/world_types.hpp"

#include "engine/core/class_db.hpp"
#include "world/agent.hpp"
#include "world/agent_interface_switch.hpp"
#include "world/attendant_agent.hpp"
#include "world/auth_resource.hpp"
#include "world/backpack.hpp"
#include "world/garden_world.hpp"
#include "world/item_resource.hpp"
#include "world/joystick.hpp"
#include "world/minigame_selection.hpp"
#include "world/move_hint.hpp"
#include "world/pause_menu.hpp"
#include "world/start_view.hpp"
#include "world/state_model.hpp"

namespace game {

// Nothing but this list decides which classes are entered here, so a new one needs its include and
// its line.
void register_world_types(eg::ClassDB& db) {
    db.register_class<Garden_World>();
    db.register_class<Agent>();
    db.register_class<Joystick>();
    db.register_class<Attendant_Agent>();
    db.register_class<Backpack>();
    db.register_class<MiniGame_Selection>();
    db.register_class<Pause_Menu>();
    db.register_class<Move_Hint>();
    db.register_class<Start_View>();
    db.register_class<Agent_Interface_Switch>();
    db.register_class<ItemResource>();
    db.register_class<AuthResource>();
    db.register_class<State_Model>();
}

}  // namespace game
