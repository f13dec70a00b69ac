// Small helpers the DA Rode nodes share: a generator reseeded from the clock, the size a
// portrait screen of the same height would have, and loading a packaged scene.
#pragma once

#include <string>

#include "engine/app/random_number_generator.hpp"
#include "engine/core/node.hpp"

namespace eg {
class PackedScene;
}

namespace game {

class Constants;
class GameMaster;

// Reseeds `generator` from the clock. The tree's seeded generator is mixed in, so that
// blocks made in one frame differ and a headless run still repeats exactly.
void reseed_from_clock(const eg::Node& node, eg::RandomNumberGenerator& generator);

// 1 on a portrait screen; on a landscape one, the share of the width that a portrait screen
// of the same height (3 : 4) would have. Sizes taken from the width are multiplied by it, so
// that the game keeps its proportions on a wide monitor.
float portrait_fit(const GameMaster& gm);

// The packaged scene at `path`; null (the loader's error) when it does not load.
eg::Ref<eg::PackedScene> load_da_rode_scene(const eg::Node& node, const std::string& path);

// The Constants autoload of `node`'s tree; null outside a tree.
Constants* da_rode_constants(const eg::Node& node);

}  // namespace game
