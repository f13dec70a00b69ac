/*
 * Turns parsed map data into a shared TileLayout, and stores, queries and draws the tiles of a
 * map. TileLayout::from_variant checks the data and gives a layout or null; set_layout copies its
 * cells into one lookup table per layer and scales the node to the layout's cell size. Changes to
 * cells mark the cached used rectangle stale, and get_used_rect rebuilds it on the next request.
 * Drawing clips that rectangle to the visible area before it looks up cells. Local coordinates
 * count tile pixels, so the layout's cell size acts through the node's scale alone.
 */
#include "engine/render/tile_map.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/class_db.hpp"
#include "engine/core/log.hpp"
#include "engine/render/canvas_drawer.hpp"
#include "engine/scene/resource_loader.hpp"

namespace eg {

EG_REGISTER_CLASS(TileLayout) {}

EG_REGISTER_CLASS(TileMap) {
    b.property("tile_set", &TileMap::get_tile_set, &TileMap::set_tile_set);
    b.property("layout", &TileMap::get_layout, &TileMap::set_layout);
    b.method("get_cell", &TileMap::get_cell);
    b.method("set_cell", &TileMap::set_cell);
    b.method("is_cell_solid", &TileMap::is_cell_solid);
    b.method("local_to_map", &TileMap::local_to_map);
    b.method("map_to_local", &TileMap::map_to_local);
}

namespace {
Vector2 pair_of(const Variant& v) {
    const Array& a = v.as_array();
    if (a.size() != 2) return v.as_vector2();
    return Vector2(static_cast<float>(a[0].as_float()), static_cast<float>(a[1].as_float()));
}
}  // namespace

Ref<TileLayout> TileLayout::from_variant(const Variant& data, ResourceLoader& loader, const std::string& path) {
    const Dictionary& d = data.as_dictionary();
    auto fail = [&](const std::string& why) {
        log_error("TileLayout: '" + path + "': " + why);
        return nullptr;
    };
    for (const char* key : {"tile_size", "atlas", "layers", "width", "height"})
        if (!d.has(key)) return fail(std::string("missing \"") + key + "\"");
    const int tile_size = static_cast<int>(d.get("tile_size").as_int());
    const int width = static_cast<int>(d.get("width").as_int()), height = static_cast<int>(d.get("height").as_int());
    if (tile_size < 1 || width < 0 || height < 0) return fail("bad sizes");

    auto layout = std::make_shared<TileLayout>();
    auto set = std::make_shared<TileSet>();
    set->set_tile_size(tile_size);
    if (d.has("atlas_columns")) set->set_columns(static_cast<int>(d.get("atlas_columns").as_int()));
    Ref<Texture2D> atlas = loader.load_as<Texture2D>(d.get("atlas").as_string());
    // A missing atlas shows one checker per tile: the loader's stand-in is of another size.
    set->set_texture(atlas && !atlas->is_placeholder() ? atlas : Texture2D::create_placeholder(tile_size));
    for (const Variant& t : d.get("tiles").as_array()) {
        const Dictionary& td = t.as_dictionary();
        set->set_tile(static_cast<int>(td.get("id").as_int()), TileSet::Tile{td.get("name").as_string(), td.get("solid").as_bool()});
    }
    layout->tile_set = set;
    // Without a cell_size the cells are as large as the tiles, which leaves set_layout with a
    // scale of 1.
    layout->cell_size = d.has("cell_size") ? static_cast<float>(d.get("cell_size").as_float()) : static_cast<float>(tile_size);
    if (layout->cell_size <= 0) return fail("bad cell_size");
    const Vector2 origin = d.has("origin") ? pair_of(d.get("origin")) : Vector2();
    // The origin is turned into whole cells: with a cell size of 32, an origin of (-64, 32) shifts
    // each cell by (-2, 1).
    const float ox = origin.x / layout->cell_size, oy = origin.y / layout->cell_size;
    if (std::fabs(ox - std::round(ox)) > 1e-3f || std::fabs(oy - std::round(oy)) > 1e-3f)
        log_warning("TileLayout: '" + path + "': origin is not on the cell grid; rounded");
    const Vector2i shift(static_cast<int>(std::lround(ox)), static_cast<int>(std::lround(oy)));
    const Dictionary& starts = d.get("start_points").as_dictionary();
    layout->start_agent = pair_of(starts.get("agent"));
    layout->start_dove = pair_of(starts.get("dove"));

    for (const Variant& lv : d.get("layers").as_array()) {
        const Dictionary& ld = lv.as_dictionary();
        TileLayout::Layer layer;
        layer.name = ld.get("name").as_string();
        const Array& rows = ld.get("cells").as_array();
        // Row count and row lengths have to match the header exactly, because the loops below
        // index up to height and width without further checks.
        if (static_cast<int>(rows.size()) != height) return fail("layer '" + layer.name + "' has the wrong number of rows");
        for (int y = 0; y < height; ++y) {
            const Array& row = rows[static_cast<size_t>(y)].as_array();
            if (static_cast<int>(row.size()) != width) return fail("layer '" + layer.name + "' row " + std::to_string(y) + " has the wrong length");
            for (int x = 0; x < width; ++x) {
                const int id = static_cast<int>(row[static_cast<size_t>(x)].as_int());
                // A negative id means no tile, so the cell is left out and the layer stays sparse.
                // The shift is applied here, so stored cells are already map cells.
                if (id >= 0) layer.cells.emplace_back(Vector2i(x, y) + shift, id);
            }
        }
        layout->layers.push_back(std::move(layer));
    }
    return layout;
}

TileMap::TileMap() {
    add_layer("layer_0");
}

// Replaces all layers and cells, including edits made by set_cell. The layout is only read, so
// later edits to this map don't change it.
void TileMap::set_layout(Ref<TileLayout> layout) {
    layout_ = std::move(layout);
    layers_.clear();
    used_dirty_ = true;
    if (!layout_) {
        add_layer("layer_0");
        return;
    }
    tile_set_ = layout_->tile_set;
    for (const auto& l : layout_->layers) {
        const int index = add_layer(l.name);
        for (const auto& [cell, id] : l.cells) layers_[static_cast<size_t>(index)].cells[cell] = id;
    }
    if (layers_.empty()) add_layer("layer_0");
    if (tile_set_) {
        // Local units are tile pixels, so 16-pixel tiles in cells of 32 need a scale of 2.
        const float s = layout_->cell_size / static_cast<float>(tile_set_->get_tile_size());
        set_scale(Vector2(s, s));
    }
}

int TileMap::add_layer(const std::string& name) {
    layers_.push_back(Layer{name, {}});
    return static_cast<int>(layers_.size()) - 1;
}

std::string TileMap::get_layer_name(int layer) const {
    return layer >= 0 && layer < get_layers_count() ? layers_[static_cast<size_t>(layer)].name : std::string();
}

// A negative id erases the cell instead of being stored, which lets get_cell use -1 for an empty
// cell.
void TileMap::set_cell(int layer, Vector2i cell, int tile_id) {
    if (layer < 0 || layer >= get_layers_count()) {
        log_warning("TileMap '" + get_name() + "': no layer " + std::to_string(layer));
        return;
    }
    auto& cells = layers_[static_cast<size_t>(layer)].cells;
    if (tile_id < 0) cells.erase(cell);
    else cells[cell] = tile_id;
    used_dirty_ = true;
}

int TileMap::get_cell(int layer, Vector2i cell) const {
    if (layer < 0 || layer >= get_layers_count()) return -1;
    const auto& cells = layers_[static_cast<size_t>(layer)].cells;
    auto it = cells.find(cell);
    return it == cells.end() ? -1 : it->second;
}

void TileMap::clear() {
    for (auto& l : layers_) l.cells.clear();
    used_dirty_ = true;
}

std::vector<Vector2i> TileMap::get_used_cells(int layer) const {
    std::vector<Vector2i> out;
    if (layer < 0 || layer >= get_layers_count()) return out;
    for (const auto& [cell, id] : layers_[static_cast<size_t>(layer)].cells) out.push_back(cell);
    return out;
}

// Covers the used cells of all layers together, in cell units. The result is cached, so code that
// changes cells has to set used_dirty_ or callers keep getting the old rectangle.
Rect2 TileMap::get_used_rect() const {
    if (!used_dirty_) return used_rect_;
    bool any = false;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (const auto& l : layers_)
        for (const auto& [c, id] : l.cells) {
            // The first cell seeds both corners; starting from zero would stretch the rectangle to
            // cell (0, 0).
            if (!any) {
                x0 = x1 = c.x;
                y0 = y1 = c.y;
                any = true;
            }
            x0 = std::min(x0, c.x);
            y0 = std::min(y0, c.y);
            x1 = std::max(x1, c.x);
            y1 = std::max(y1, c.y);
        }
    // The corners are inclusive, hence the + 1: cells 2 to 5 give a width of 4.
    used_rect_ = any ? Rect2(static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0 + 1), static_cast<float>(y1 - y0 + 1)) : Rect2();
    used_dirty_ = false;
    return used_rect_;
}

bool TileMap::is_cell_solid(Vector2i cell) const {
    if (!tile_set_) return false;
    for (size_t i = 0; i < layers_.size(); ++i) {
        const int id = get_cell(static_cast<int>(i), cell);
        if (id >= 0 && tile_set_->is_tile_solid(id)) return true;
    }
    return false;
}

std::vector<Vector2i> TileMap::get_solid_cells() const {
    std::vector<Vector2i> out;
    if (!tile_set_) return out;
    // Remembers cells already reported, so a cell that is solid in several layers is listed once.
    std::unordered_map<Vector2i, bool, CellHash> seen;
    for (const auto& l : layers_)
        for (const auto& [c, id] : l.cells)
            if (tile_set_->is_tile_solid(id) && seen.emplace(c, true).second) out.push_back(c);
    return out;
}

float TileMap::get_cell_size() const {
    return tile_set_ ? static_cast<float>(tile_set_->get_tile_size()) : 64.0f;
}

Vector2i TileMap::local_to_map(Vector2 local) const {
    const float s = get_cell_size();
    // This needs floor rather than a plain cast, which rounds toward zero: with 16-pixel tiles, x
    // = -1 has to fall in cell -1, not 0.
    return Vector2i(static_cast<int>(std::floor(local.x / s)), static_cast<int>(std::floor(local.y / s)));
}

Vector2 TileMap::map_to_local(Vector2i cell) const {
    const float s = get_cell_size();
    // Gives the centre of the cell, not its corner: cell 2 with 16-pixel tiles maps to 40.
    return Vector2((static_cast<float>(cell.x) + 0.5f) * s, (static_cast<float>(cell.y) + 0.5f) * s);
}

std::optional<Rect2> TileMap::get_draw_rect() const {
    const Rect2 used = get_used_rect();
    const float s = get_cell_size();
    return Rect2(used.position * s, used.size * s);
}

void TileMap::_draw(CanvasDrawer& drawer) {
    // Reset before the early returns, so that a call that draws nothing leaves the count at zero.
    drawn_cells_ = 0;
    if (!tile_set_ || !tile_set_->get_texture()) return;
    const Rect2 used = get_used_rect();
    if (used.size.x <= 0) return;
    // The screen (or the clip) in local units: only those cells are drawn.
    const Transform2D to_local = drawer.get_transform().affine_inverse();
    const Rect2 screen = drawer.get_visible_screen_rect();
    // All four corners are needed: under rotation the visible area is a tilted rectangle in local
    // space, and its bounding box has to hold every corner.
    const Vector2 c[4] = {to_local.xform(screen.position), to_local.xform(Vector2(screen.end().x, screen.position.y)),
                          to_local.xform(screen.end()), to_local.xform(Vector2(screen.position.x, screen.end().y))};
    Rect2 view(c[0], Vector2());
    for (const Vector2& p : c) view = view.merge(Rect2(p, Vector2()));
    const float s = get_cell_size();
    const int x0 = std::max(static_cast<int>(used.position.x), static_cast<int>(std::floor(view.position.x / s)));
    const int y0 = std::max(static_cast<int>(used.position.y), static_cast<int>(std::floor(view.position.y / s)));
    // end() lies one past the last used cell, hence the - 1. If the view misses the used cells,
    // the last index falls below the first and the loops don't run.
    const int x1 = std::min(static_cast<int>(used.end().x) - 1, static_cast<int>(std::floor(view.end().x / s)));
    const int y1 = std::min(static_cast<int>(used.end().y) - 1, static_cast<int>(std::floor(view.end().y / s)));
    // Cell edges land on whole screen pixels when the map is not rotated, so that neighbouring
    // tiles share their edges exactly and no seam of background shows between them.
    const Transform2D& t = drawer.get_transform();
    const bool axis_aligned = std::fabs(t.x.y) < 1e-6f && std::fabs(t.y.x) < 1e-6f && t.x.x != 0.0f && t.y.y != 0.0f;
    auto edge_x = [&](int cx) {
        const float local = static_cast<float>(cx) * s;
        // Rounds on screen, then maps back to local units. With scale 1.5, origin 0.25 and
        // 16-pixel tiles, edge 1 lands on 24.25, is rounded to 24 and becomes local 15.83, which
        // the transform takes to 24 again.
        return axis_aligned ? (std::round(t.x.x * local + t.origin.x) - t.origin.x) / t.x.x : local;
    };
    auto edge_y = [&](int cy) {
        const float local = static_cast<float>(cy) * s;
        return axis_aligned ? (std::round(t.y.y * local + t.origin.y) - t.origin.y) / t.y.y : local;
    };
    const Ref<Texture2D>& atlas = tile_set_->get_texture();
    // Layers are drawn in list order, so later ones cover earlier ones.
    for (const auto& layer : layers_) {
        if (layer.cells.empty()) continue;
        for (int y = y0; y <= y1; ++y) {
            // The bottom of this row and the top of the next come from the same function with the
            // same argument, so the two are identical.
            const float top = edge_y(y), bottom = edge_y(y + 1);
            for (int x = x0; x <= x1; ++x) {
                auto it = layer.cells.find(Vector2i(x, y));
                if (it == layer.cells.end()) continue;
                const float left = edge_x(x), right = edge_x(x + 1);
                drawer.draw_texture_rect_region(atlas, Rect2(left, top, right - left, bottom - top), tile_set_->get_tile_region(it->second));
                ++drawn_cells_;
            }
        }
    }
}

}  // namespace eg
