// Small look-ups the garden world's nodes share: the GameMaster service, the engine services
// of the node's tree, and whether an animated sprite has any frames to show.
#pragma once

#include <string>

#include "engine/core/node.hpp"

namespace eg {
class AnimatedSprite2D;
class Input;
class InputEvent;
class ResourceLoader;
class RandomNumberGenerator;
}  // namespace eg

namespace game {

class GameMaster;

// The GameMaster autoload of `node`'s tree; null outside a tree or before it is installed.
GameMaster* world_master(const eg::Node& node);
// The resource loader service of `node`'s tree; null when there is none.
eg::ResourceLoader* world_loader(const eg::Node& node);
// The input state service of `node`'s tree; null when there is none.
eg::Input* world_input(const eg::Node& node);
// The seeded random number service of `node`'s tree; null when there is none.
eg::RandomNumberGenerator* world_random(const eg::Node& node);
// True when `sprite` exists and at least one of its animations has a frame.
bool sprite_has_frames(const eg::AnimatedSprite2D* sprite);
// True when `action` is held, by the tree's input service; false without one.
bool is_action_held(const eg::Node& node, const std::string& action);
// True for mouse events that the input layer made from a touch: the touch itself has
// already been seen, so the world's steering skips its echo.
bool is_emulated_pointer_event(const eg::InputEvent& event);

}  // namespace game
