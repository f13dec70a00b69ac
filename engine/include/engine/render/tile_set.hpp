// The tiles of a tile map, cut from one atlas picture: square tiles of `tile_size` pixels,
// `columns` per row, tile `id` at column id % columns and row id / columns; each tile has a
// name and a solid flag that physics reads.
#pragma once

#include <string>
#include <vector>

#include "engine/core/resource.hpp"
#include "engine/render/texture.hpp"

namespace eg {

class TileSet : public Resource {
    EG_CLASS(TileSet, Resource)
public:
    struct Tile {
        std::string name;
        bool solid = false;
    };

    const Ref<Texture2D>& get_texture() const { return texture_; }
    void set_texture(Ref<Texture2D> texture) { texture_ = std::move(texture); }
    // Side of one square tile in atlas pixels (default 64; values below 1 are refused).
    int get_tile_size() const { return tile_size_; }
    void set_tile_size(int pixels);
    // Tiles per atlas row (default 8; values below 1 are refused).
    int get_columns() const { return columns_; }
    void set_columns(int columns);

    // Declares tile `id` (0 or more); later declarations replace earlier ones.
    void set_tile(int id, Tile tile);
    // True when `id` names a declared tile, or lies inside the atlas when none is declared.
    bool has_tile(int id) const;
    bool is_tile_solid(int id) const;
    // The tile's name; empty when unknown.
    std::string get_tile_name(int id) const;
    // The first tile of that name, or -1.
    int find_tile(const std::string& name) const;
    // The tile's rectangle in the atlas, in pixels.
    Rect2 get_tile_region(int id) const;

private:
    Ref<Texture2D> texture_;
    int tile_size_ = 64;
    int columns_ = 8;
    std::vector<Tile> tiles_;
    std::vector<bool> declared_;
};

}  // namespace eg
