/*
 * Draws a node tree as a flat, sorted list of canvas items. draw_canvas first lets a Collector
 * walk the tree, which passes a Chain of inherited state downwards and records one DrawEntry for
 * each visible item. It then sorts the entries by layer and z and runs each surviving item's draw
 * through a CanvasDrawer. The walk ends before the first draw, so transforms, z and clips are
 * those the tree had at that moment, while self_modulate is read as the item is drawn.
 */
#include "engine/render/canvas_renderer.hpp"

#include <algorithm>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/core/node.hpp"
#include "engine/render/canvas_item.hpp"
#include "engine/render/canvas_layer.hpp"
#include "engine/render/viewport.hpp"

namespace eg {

namespace {

struct DrawEntry {
    WeakHandle<CanvasItem> item;
    int layer = 0;
    int z = 0;
    uint32_t order = 0;
    Transform2D screen;  // local to screen
    Color modulate;      // inherited modulate (self_modulate applied at draw time)
    std::optional<Rect2> clip;
    TextureFilter filter = TextureFilter::Inherit;
};

// The state a canvas item inherits from its chain.
struct Chain {
    int layer = 0;
    Transform2D canvas;           // canvas to screen
    Transform2D global;           // parent item's local to canvas
    bool has_parent_item = false;
    Color modulate;
    int z = 0;
    std::optional<Rect2> clip;
    TextureFilter filter = TextureFilter::Inherit;
};

// All four corners are mapped because rotation can make any of them the outermost: a 2x1 rect at
// (0,0) under (x,y) -> (-y,x) gives a box at (-1,0) of size 1x2.
Rect2 screen_box(const Transform2D& t, const Rect2& r) {
    const Vector2 c[4] = {t.xform(r.position), t.xform(Vector2(r.end().x, r.position.y)), t.xform(r.end()),
                          t.xform(Vector2(r.position.x, r.end().y))};
    Rect2 box(c[0], Vector2());
    for (const Vector2& p : c) box = box.merge(Rect2(p, Vector2()));
    return box;
}

class Collector {
public:
    explicit Collector(const Viewport& vp) : vp_(vp) {}
    std::vector<DrawEntry> entries;

    void walk(Node& node, const Chain& chain) {
        if (auto* layer = dynamic_cast<CanvasLayer*>(&node)) {
            if (!layer->is_visible()) return;
            // Built from defaults, so modulate, z, clip and filter from above the layer do not
            // reach its children.
            Chain c;
            c.layer = layer->get_layer();
            c.canvas = layer->is_following_viewport() ? layer->get_transform() * vp_.get_canvas_transform() : layer->get_transform();
            walk_children(node, c);
            return;
        }
        auto* item = dynamic_cast<CanvasItem*>(&node);
        if (!item) {
            // A plain node starts new chains below it, on the same layer.
            Chain c;
            c.layer = chain.layer;
            c.canvas = chain.canvas;
            walk_children(node, c);
            return;
        }
        // Returning before the children are walked hides the whole subtree, and none of it enters
        // the stats.
        if (!item->is_visible()) return;
        DrawEntry e;
        e.item = WeakHandle<CanvasItem>(item);
        e.layer = chain.layer;
        // A top-level item drops only the parent's transform; modulate, z, clip and filter still
        // come down the chain.
        const bool inherit = chain.has_parent_item && !item->is_set_as_top_level();
        const Transform2D global = inherit ? chain.global * item->get_transform() : item->get_transform();
        e.screen = chain.canvas * global;
        e.modulate = chain.modulate * item->get_modulate();
        // Under a parent at z 5, an index of 2 gives 7 when relative and 2 when not; children
        // build on the clamped result.
        e.z = std::clamp(item->is_z_relative() ? chain.z + item->get_z_index() : item->get_z_index(), CanvasItem::Z_MIN, CanvasItem::Z_MAX);
        e.clip = chain.clip;
        e.filter = item->get_texture_filter() != TextureFilter::Inherit ? item->get_texture_filter() : chain.filter;
        e.order = next_order_++;

        Chain c;
        c.layer = chain.layer;
        c.canvas = chain.canvas;
        c.global = global;
        c.has_parent_item = true;
        c.modulate = e.modulate;
        c.z = e.z;
        c.filter = e.filter;
        c.clip = chain.clip;
        // This clip binds the children, not the item itself. It is cut by the clip from above, so
        // nesting can only narrow the area.
        if (auto own = item->get_children_clip_rect()) {
            Rect2 box = screen_box(e.screen, *own);
            c.clip = chain.clip ? box.intersection(*chain.clip) : box;
        }
        // Entered before its children, so with the stable sort a parent lies beneath children of
        // equal layer and z.
        entries.push_back(std::move(e));
        walk_children(node, c);
    }

private:
    const Viewport& vp_;
    uint32_t next_order_ = 0;

    void walk_children(Node& node, const Chain& chain) {
        const int n = node.get_child_count();
        for (int i = 0; i < n; ++i)
            if (Node* child = node.get_child(i)) walk(*child, chain);
    }
};

}  // namespace

CanvasPassStats draw_canvas(Node& root, const Viewport& viewport, DrawSink& sink) {
    CanvasPassStats stats;
    Collector collector(viewport);
    Chain world;
    world.canvas = viewport.get_canvas_transform();
    collector.walk(root, world);
    auto& entries = collector.entries;
    std::stable_sort(entries.begin(), entries.end(), [](const DrawEntry& a, const DrawEntry& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        return a.z < b.z;
    });
    const Rect2 screen = viewport.get_visible_rect();
    for (DrawEntry& e : entries) {
        CanvasItem* item = e.item.get();
        // The handle is weak, and a draw that ran earlier in this loop may have freed the item.
        if (!item) continue;
        if (auto rect = item->get_draw_rect()) {
            Rect2 box = screen_box(e.screen, *rect);
            box.size = box.size + Vector2(1, 1);  // a zero-width line still touches pixels
            const Rect2 visible = e.clip ? screen.intersection(*e.clip) : screen;
            if (!box.intersects(visible)) {
                ++stats.items_culled;
                continue;
            }
        }
        // Items without a draw rect skip the test above, so an empty clip must be caught here for
        // them.
        if (e.clip && (e.clip->size.x <= 0 || e.clip->size.y <= 0)) {
            ++stats.items_culled;
            continue;
        }
        CanvasDrawer drawer(sink, e.screen, e.modulate * item->get_self_modulate(), e.clip, e.filter);
        drawer.set_screen_rect(screen);
        item->run_draw(drawer);
        ++stats.items_drawn;
    }
    // Leaves no item's clip on the sink for whatever is drawn next.
    sink.set_clip(std::nullopt);
    return stats;
}

}  // namespace eg
