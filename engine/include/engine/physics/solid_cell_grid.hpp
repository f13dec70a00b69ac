// A grid of cells of which some are solid, as a tile map is: bodies slide along its solid
// cells. The physics server queries it by cell range, so big maps cost only what is near.
#pragma once

#include <cstdint>

#include "engine/core/math.hpp"

namespace eg {

class Node;

class SolidCellGrid {
public:
    virtual ~SolidCellGrid() = default;
    // The node reported as the collider (the tile map); must stay valid while registered.
    virtual Node& get_grid_node() const = 0;
    // Grid space to world: cell (i, j) covers [i w, (i + 1) w) × [j h, (j + 1) h) in grid
    // space, for the cell size (w, h).
    virtual Transform2D get_grid_transform() const = 0;
    // Cell size in grid-space pixels; a zero size makes the grid collide with nothing.
    virtual Vector2 get_cell_size() const = 0;
    // True when the cell at `cell` (grid coordinates) stops bodies.
    virtual bool is_cell_solid(Vector2i cell) const = 0;
    // The physics layers the solid cells are on (bit 0 is layer 1).
    virtual uint32_t get_collision_layer() const { return 1u; }
};

}  // namespace eg
