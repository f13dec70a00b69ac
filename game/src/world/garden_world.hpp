// Garden_World: the root of the garden template. The garden itself is the tile map stored in
// the scene; the root does nothing on entering the tree or per frame.
#pragma once

#include "engine/core/math.hpp"
#include "engine/render/node_2d.hpp"

namespace game {

class Garden_World : public eg::Node2D {
    EG_CLASS(Garden_World, eg::Node2D)
public:
    // Map size in cells and a noise threshold; the running world generates no land from them.
    static constexpr eg::Vector2i MAP_SIZE{128, 128};
    static constexpr double LAND_CAP = 0.3;
};

}  // namespace game
