// A tile map seen by physics: its solid cells as a SolidCellGrid, for as long as it lives.
#pragma once

#include "engine/core/handle.hpp"
#include "engine/physics/solid_cell_grid.hpp"
#include "engine/render/tile_map.hpp"

namespace eg {

class TileMapGrid : public SolidCellGrid {
public:
    explicit TileMapGrid(TileMap& map) : map_(&map) {}

    // The map, or null once it has been freed.
    TileMap* get_map() const { return map_.get(); }

    Node& get_grid_node() const override { return *map_.get(); }
    Transform2D get_grid_transform() const override { return map_->get_global_transform(); }
    Vector2 get_cell_size() const override {
        const float s = map_->get_cell_size();
        return Vector2(s, s);
    }
    bool is_cell_solid(Vector2i cell) const override { return map_->is_cell_solid(cell); }

private:
    WeakHandle<TileMap> map_;
};

}  // namespace eg
