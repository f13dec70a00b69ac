/*
 * Finds shared services through a node's tree and answers small questions about sprites and input.
 * Nothing is cached: each look-up asks the tree again and gives null for a node outside one, so
 * callers must test the result.
 */
#include "world/world_services.hpp"

#include "core/game_master.hpp"
#include "engine/app/random_number_generator.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_event_mouse.hpp"
#include "engine/render/animated_sprite_2d.hpp"
#include "engine/scene/resource_loader.hpp"

namespace game {

GameMaster* world_master(const eg::Node& node) {
    eg::SceneTree* tree = node.get_tree();
    // The cast also gives null when the autoload of that name is of another type.
    return tree ? dynamic_cast<GameMaster*>(tree->get_autoload("GameMaster")) : nullptr;
}

eg::ResourceLoader* world_loader(const eg::Node& node) {
    return node.get_tree() ? node.get_tree()->get_service<eg::ResourceLoader>() : nullptr;
}

eg::Input* world_input(const eg::Node& node) { return node.get_tree() ? node.get_tree()->get_service<eg::Input>() : nullptr; }

eg::RandomNumberGenerator* world_random(const eg::Node& node) {
    return node.get_tree() ? node.get_tree()->get_service<eg::RandomNumberGenerator>() : nullptr;
}

bool sprite_has_frames(const eg::AnimatedSprite2D* sprite) {
    if (!sprite || !sprite->get_sprite_frames()) return false;
    const auto& frames = sprite->get_sprite_frames();
    // An animation can be listed with no frames, so names alone prove nothing: one with 0 frames
    // and one with 4 give true.
    for (const std::string& name : frames->get_animation_names())
        if (frames->get_frame_count(name) > 0) return true;
    return false;
}

bool is_action_held(const eg::Node& node, const std::string& action) {
    eg::Input* input = world_input(node);
    return input && input->is_action_pressed(action);
}

bool is_emulated_pointer_event(const eg::InputEvent& event) {
    // Both tests are needed: a real mouse event has the type but not the emulated device.
    return event.device == eg::InputEvent::EMULATED_DEVICE && dynamic_cast<const eg::InputEventMouse*>(&event) != nullptr;
}

}  // namespace game
