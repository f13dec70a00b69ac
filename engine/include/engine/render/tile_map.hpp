// A grid of tiles in layers, drawn in layer order; only the cells on the screen are drawn.
// Local units are atlas pixels: cell (x, y) covers (x * s, y * s) to ((x + 1) * s, ...) with
// s the tile size; scale the node to fit the world (0.25 makes 64-pixel tiles 16 units).
//
// The garden layout (JSON, read by TileLayout::from_variant):
//   { "format": 1, "tile_size": 64, "cell_size": 16, "atlas": "assets/World/garden_tiles.png",
//     "atlas_columns": 8, "origin": [x, y], "width": W, "height": H,
//     "tiles": [ {"id": 0, "name": "grass_0", "solid": false}, ... ],
//     "layers": [ {"name": "ground", "cells": [[id, ...], ...]}, ... ] }      // -1: empty
// Layout cell (cx, cy) becomes map cell (cx + origin.x / cell_size, cy + origin.y / cell_size),
// so a map at position (0, 0) with scale cell_size / tile_size stands at the layout's origin.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/resource.hpp"
#include "engine/render/node_2d.hpp"
#include "engine/render/tile_set.hpp"

namespace eg {

class ResourceLoader;

// A loaded layout: its tile set and its layers of cells.
class TileLayout : public Resource {
    EG_CLASS(TileLayout, Resource)
public:
    struct Layer {
        std::string name;
        std::vector<std::pair<Vector2i, int>> cells;  // map cell, tile id
    };
    // Reads the layout format above; the atlas comes from `loader`. Null with an error naming
    // `path` when a required key is missing or a row has the wrong length.
    static Ref<TileLayout> from_variant(const Variant& data, ResourceLoader& loader, const std::string& path);

    Ref<TileSet> tile_set;
    std::vector<Layer> layers;
    float cell_size = 16.0f;   // world units per cell
    Vector2 start_agent;       // reference start points, world units
    Vector2 start_dove;
};

class TileMap : public Node2D {
    EG_CLASS(TileMap, Node2D)
public:
    TileMap();

    const Ref<TileSet>& get_tile_set() const { return tile_set_; }
    void set_tile_set(Ref<TileSet> tile_set) { tile_set_ = std::move(tile_set); }
    // Replaces the tile set and every layer with those of `layout` and sets the scale to
    // cell_size / tile_size. A null layout clears the map.
    void set_layout(Ref<TileLayout> layout);
    const Ref<TileLayout>& get_layout() const { return layout_; }

    int get_layers_count() const { return static_cast<int>(layers_.size()); }
    // Adds a layer drawn above the others; returns its index.
    int add_layer(const std::string& name);
    std::string get_layer_name(int layer) const;

    // Puts tile `tile_id` in `cell` of `layer` (-1 erases). Unknown layers are refused with a
    // warning.
    void set_cell(int layer, Vector2i cell, int tile_id);
    // The tile id in `cell` of `layer`, -1 when empty or no such layer.
    int get_cell(int layer, Vector2i cell) const;
    void erase_cell(int layer, Vector2i cell) { set_cell(layer, cell, -1); }
    void clear();
    // Cells holding a tile in `layer`, in no particular order.
    std::vector<Vector2i> get_used_cells(int layer) const;
    // The smallest cell rectangle holding every used cell of every layer.
    Rect2 get_used_rect() const;

    // True when the tile of any layer in `cell` is solid (what physics collides with).
    bool is_cell_solid(Vector2i cell) const;
    // Every solid cell.
    std::vector<Vector2i> get_solid_cells() const;
    // Cell size in local units (the tile set's tile size; 64 without a tile set).
    float get_cell_size() const;
    // The cell containing local point `local`, and the local centre of `cell`.
    Vector2i local_to_map(Vector2 local) const;
    Vector2 map_to_local(Vector2i cell) const;

    // Cells drawn in the last frame (for tests and benchmarks).
    int get_drawn_cell_count() const { return drawn_cells_; }

    std::optional<Rect2> get_draw_rect() const override;
    void _draw(CanvasDrawer& drawer) override;

private:
    struct CellHash {
        size_t operator()(Vector2i v) const { return std::hash<int64_t>()((static_cast<int64_t>(v.x) << 32) ^ static_cast<uint32_t>(v.y)); }
    };
    struct Layer {
        std::string name;
        std::unordered_map<Vector2i, int, CellHash> cells;
    };
    Ref<TileSet> tile_set_;
    Ref<TileLayout> layout_;
    std::vector<Layer> layers_;
    int drawn_cells_ = 0;
    mutable Rect2 used_rect_;
    mutable bool used_dirty_ = true;
};

}  // namespace eg
