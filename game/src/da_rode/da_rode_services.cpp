/*
 * Reaches the clock, the shared generator, the loader and the Constants autoload through a node's
 * tree, with a fallback where one is missing.
 */
#include "da_rode/da_rode_services.hpp"

#include <algorithm>

#include "core/constants.hpp"
#include "core/game_master.hpp"
#include "engine/app/clock.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/scene/packed_scene.hpp"
#include "engine/scene/resource_loader.hpp"
#include "world/world_services.hpp"

namespace game {

void reseed_from_clock(const eg::Node& node, eg::RandomNumberGenerator& generator) {
    eg::SceneTree* tree = node.get_tree();
    auto* clock = tree ? tree->get_service<eg::Clock>() : nullptr;
    uint64_t seed = clock ? clock->get_ticks_usec() : 0;
    // One draw fills the upper 32 bits and another the lower, so each call moves the shared
    // generator on by two draws.
    if (eg::RandomNumberGenerator* shared = world_random(node))
        seed ^= (static_cast<uint64_t>(shared->randi()) << 32) | shared->randi();
    generator.set_seed(seed);
}

float portrait_fit(const GameMaster& gm) {
    const eg::Vector2 view = gm.viewport_size;
    // Also keeps a zero width out of the division below. A 1920 by 1080 view gives 810 / 1920,
    // about 0.42.
    if (view.x <= 0.0f || view.x <= view.y) return 1.0f;
    return std::min(1.0f, view.y * 0.75f / view.x);
}

eg::Ref<eg::PackedScene> load_da_rode_scene(const eg::Node& node, const std::string& path) {
    eg::ResourceLoader* loader = world_loader(node);
    return loader ? loader->load_as<eg::PackedScene>(path) : nullptr;
}

Constants* da_rode_constants(const eg::Node& node) {
    eg::SceneTree* tree = node.get_tree();
    return tree ? dynamic_cast<Constants*>(tree->get_autoload("Constants")) : nullptr;
}

}  // namespace game
