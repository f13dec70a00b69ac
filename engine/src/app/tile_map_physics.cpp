/*
 * Gives physics a finder that wraps a TileMap node in a new TileMapGrid and returns null for other
 * nodes.
 */
#include "engine/app/tile_map_physics.hpp"

#include <memory>

#include "engine/physics/physics_server_2d.hpp"
#include "tile_map_grid.hpp"

namespace eg {

void hand_tile_maps_to(PhysicsServer2D& physics) {
    physics.set_cell_grid_finder([](Node& node) -> std::unique_ptr<SolidCellGrid> {
        if (auto* map = dynamic_cast<TileMap*>(&node)) return std::make_unique<TileMapGrid>(*map);
        return nullptr;
    });
}

}  // namespace eg
