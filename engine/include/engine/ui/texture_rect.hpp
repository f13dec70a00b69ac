// A control that shows a picture, stretched, kept, centred, fitted by its aspect or tiled.
// Without `expand` its minimum size is the picture's size.
#pragma once

#include "engine/render/texture.hpp"
#include "engine/ui/control.hpp"

namespace eg {

// How a picture fills a control (numbered as scene files write them).
enum class StretchMode {
    ScaleOnExpand = 0,       // as Scale (kept for old scenes)
    Scale = 1,               // stretched over the whole rectangle
    Tile = 2,                // repeated at its own size from the top-left corner
    Keep = 3,                // its own size at the top-left corner
    KeepCentered = 4,        // its own size, centred
    KeepAspect = 5,          // as large as fits with its proportions, at the top-left corner
    KeepAspectCentered = 6,  // as large as fits with its proportions, centred
    KeepAspectCovered = 7,   // covers the rectangle with its proportions, centred and cut
};

// Where a picture of `texture_size` goes in a control of `size` under `mode`: the destination
// rectangle, the part of the picture shown, and whether it tiles.
struct StretchPlacement {
    Rect2 dest;
    Rect2 source;
    bool tile = false;
};
StretchPlacement place_stretched(Vector2 texture_size, Vector2 size, StretchMode mode);

class TextureRect : public Control {
    EG_CLASS(TextureRect, Control)
public:
    TextureRect();

    // The picture (shared); null shows nothing.
    Ref<Texture2D> get_texture() const { return texture_; }
    void set_texture(Ref<Texture2D> texture);
    // True: the picture does not set the minimum size (it may shrink below it).
    bool get_expand() const { return expand_; }
    void set_expand(bool expand);
    StretchMode get_stretch_mode() const { return stretch_mode_; }
    void set_stretch_mode(StretchMode mode) { stretch_mode_ = mode; }
    bool is_flipped_h() const { return flip_h_; }
    void set_flip_h(bool flip) { flip_h_ = flip; }
    bool is_flipped_v() const { return flip_v_; }
    void set_flip_v(bool flip) { flip_v_ = flip; }

    Vector2 get_minimum_size() const override;
    void _draw(CanvasDrawer& drawer) override;

private:
    Ref<Texture2D> texture_;
    bool expand_ = false;
    StretchMode stretch_mode_ = StretchMode::Scale;
    bool flip_h_ = false;
    bool flip_v_ = false;
};

// Draws `texture` placed by `placement`, mirrored as asked (shared by the picture controls).
void draw_placed_texture(CanvasDrawer& drawer, const Ref<Texture2D>& texture, const StretchPlacement& placement,
                         bool flip_h = false, bool flip_v = false);

}  // namespace eg
