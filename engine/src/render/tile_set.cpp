/*
 * Maps tile ids to atlas regions, names and solid flags, keeping tiles_ and declared_ the same
 * length so that ids skipped by set_tile can be told from declared ones.
 */
#include "engine/render/tile_set.hpp"

#include "engine/core/class_db.hpp"
#include "engine/core/log.hpp"

namespace eg {

EG_REGISTER_CLASS(TileSet) {
    b.property("texture", &TileSet::get_texture, &TileSet::set_texture);
    b.property("tile_size", &TileSet::get_tile_size, &TileSet::set_tile_size);
    b.property("columns", &TileSet::get_columns, &TileSet::set_columns);
}

void TileSet::set_tile_size(int pixels) {
    if (pixels < 1) {
        log_warning("TileSet: tile size " + std::to_string(pixels) + " refused");
        return;
    }
    tile_size_ = pixels;
}

void TileSet::set_columns(int columns) {
    if (columns < 1) {
        log_warning("TileSet: column count " + std::to_string(columns) + " refused");
        return;
    }
    columns_ = columns;
}

// Ids may arrive in any order; setting id 5 first makes six slots, with 0 to 4 left undeclared.
void TileSet::set_tile(int id, Tile tile) {
    if (id < 0) return;
    if (static_cast<size_t>(id) >= tiles_.size()) {
        tiles_.resize(static_cast<size_t>(id) + 1);
        declared_.resize(static_cast<size_t>(id) + 1, false);
    }
    tiles_[static_cast<size_t>(id)] = std::move(tile);
    declared_[static_cast<size_t>(id)] = true;
}

bool TileSet::has_tile(int id) const {
    if (id < 0) return false;
    // Once tiles are declared only they count; otherwise the texture's grid decides: height 128,
    // tile size 32 and 8 columns give ids 0 to 31.
    if (!tiles_.empty()) return static_cast<size_t>(id) < declared_.size() && declared_[static_cast<size_t>(id)];
    if (!texture_) return false;
    const int rows = texture_->get_height() / tile_size_;
    return id < rows * columns_;
}

bool TileSet::is_tile_solid(int id) const {
    return id >= 0 && static_cast<size_t>(id) < tiles_.size() && tiles_[static_cast<size_t>(id)].solid;
}

std::string TileSet::get_tile_name(int id) const {
    return id >= 0 && static_cast<size_t>(id) < tiles_.size() ? tiles_[static_cast<size_t>(id)].name : std::string();
}

// Gaps are skipped, so an empty name doesn't match them; the lowest id wins among equal names.
int TileSet::find_tile(const std::string& name) const {
    for (size_t i = 0; i < tiles_.size(); ++i)
        if (declared_[i] && tiles_[i].name == name) return static_cast<int>(i);
    return -1;
}

Rect2 TileSet::get_tile_region(int id) const {
    const float s = static_cast<float>(tile_size_);
    // Ids run row by row: with 8 columns and 32-pixel tiles, id 10 is column 2, row 1, at (64,
    // 32).
    return Rect2(static_cast<float>(id % columns_) * s, static_cast<float>(id / columns_) * s, s, s);
}

}  // namespace eg
