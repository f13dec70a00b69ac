#include "world/garden_world.hpp"

namespace game {

EG_REGISTER_CLASS(Garden_World) {}

}  // namespace game
