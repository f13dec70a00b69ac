// The base of everything drawn in 2D (Node2D family, UI controls): visibility, colour
// modulation passed down to children, z order, and the `_draw` call made every frame.
//
// The chain of inheritance (transform, modulate, visibility, z) runs through direct
// CanvasItem parents only: a plain Node or a CanvasLayer between two items starts a new chain.
#pragma once

#include <optional>

#include "engine/core/math.hpp"
#include "engine/core/node.hpp"
#include "engine/core/signal.hpp"
#include "engine/render/texture_filter.hpp"

namespace eg {

class CanvasDrawer;
class Viewport;

class CanvasItem : public Node {
    EG_CLASS(CanvasItem, Node)
public:
    // z indices are clamped to this range.
    static constexpr int Z_MIN = -4096;
    static constexpr int Z_MAX = 4096;

    CanvasItem();
    ~CanvasItem() override;

    // --- Visibility ---

    bool is_visible() const { return visible_; }
    // Shows or hides this item and everything below it; emits visibility_changed on this item
    // and on the visible items below it when the state really changes.
    void set_visible(bool visible);
    void show() { set_visible(true); }
    void hide() { set_visible(false); }
    // True when this item and every CanvasItem ancestor of its chain are visible, in a tree.
    bool is_visible_in_tree() const;

    // --- Colour ---

    // Multiplies this item and its children (default white).
    Color get_modulate() const { return modulate_; }
    void set_modulate(Color color);
    // Multiplies this item only.
    Color get_self_modulate() const { return self_modulate_; }
    void set_self_modulate(Color color);
    // The product of the modulates of this item and its chain of ancestors (self_modulate not
    // included).
    Color get_global_modulate() const;

    // --- Order ---

    int get_z_index() const { return z_index_; }
    // Lifts this item (and its children) above items of lower z; clamped to Z_MIN..Z_MAX.
    void set_z_index(int z);
    // True (default): z adds to the parent item's z. False: z is absolute.
    bool is_z_relative() const { return z_as_relative_; }
    void set_z_as_relative(bool relative) { z_as_relative_ = relative; }
    // The effective z: own z plus the chain's when relative.
    int get_effective_z_index() const;

    // True: the item ignores its parent's transform (its own transform is global).
    bool is_set_as_top_level() const { return top_level_; }
    void set_as_top_level(bool top_level) { top_level_ = top_level; }

    // Sampling of the pictures this item draws; Inherit takes the parent item's, else the
    // texture's own.
    TextureFilter get_texture_filter() const { return texture_filter_; }
    void set_texture_filter(TextureFilter filter) { texture_filter_ = filter; }
    // The filter after resolving Inherit through the chain (Inherit when nothing chooses).
    TextureFilter get_effective_texture_filter() const;

    // --- Transforms ---

    // Local transform in the parent's space (identity here; Node2D and controls override).
    virtual Transform2D get_transform() const { return {}; }
    // Local to canvas (world, or the canvas layer's space): the chain's transforms combined.
    virtual Transform2D get_global_transform() const;
    // Local to screen pixels: the global transform under the camera or the canvas layer.
    Transform2D get_global_transform_with_canvas() const;
    // The canvas-to-screen transform this item is drawn with (camera or canvas layer).
    Transform2D get_canvas_transform() const;
    // The viewport service of the tree, or null outside a tree or without a renderer.
    Viewport* get_viewport() const;

    // --- Drawing ---

    // Draws this item in local coordinates; called every frame while visible. Children draw
    // themselves afterwards.
    virtual void _draw(CanvasDrawer& /*drawer*/) {}
    // Asks for a fresh `_draw`; items are drawn every frame, so this only emits nothing and
    // exists for code written against cached drawing.
    void queue_redraw() { redraw_queued_ = true; }
    // The local rectangle the item draws in, for culling; nullopt when unknown (never culled).
    virtual std::optional<Rect2> get_draw_rect() const { return std::nullopt; }
    // A local rectangle that clips the drawing of this item's descendants (scroll containers);
    // nullopt (default) clips nothing.
    virtual std::optional<Rect2> get_children_clip_rect() const { return std::nullopt; }

    // The CanvasItem parent of this item's chain, or null at the start of a chain.
    CanvasItem* get_parent_item() const;

    // Signals.
    Signal<> visibility_changed{this, "visibility_changed"};
    Signal<> draw{this, "draw"};
    Signal<> hidden{this, "hidden"};

    // Internal, for the renderer: runs `_draw` and emits draw.
    void run_draw(CanvasDrawer& drawer);

protected:
    // Called where visibility_changed is emitted, just before the handlers run.
    virtual void on_visibility_changed() {}

private:
    bool visible_ = true;
    Color modulate_;
    Color self_modulate_;
    int z_index_ = 0;
    bool z_as_relative_ = true;
    bool top_level_ = false;
    bool redraw_queued_ = true;
    TextureFilter texture_filter_ = TextureFilter::Inherit;

    void propagate_visibility_changed();
};

}  // namespace eg
