// Tile maps as physics sees them: render draws the map, physics knows only solid cell grids,
// and the application joins the two.
#pragma once

namespace eg {

class PhysicsServer2D;

// Lets `physics` collide bodies with the solid cells of every TileMap in its tree (found anew
// each physics step). The engine runtime does this for the game.
void hand_tile_maps_to(PhysicsServer2D& physics);

}  // namespace eg
