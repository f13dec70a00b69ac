// A style box drawn from a picture as a nine-patch: the corners keep their size, the edges
// stretch along one axis and the middle along both.
#pragma once

#include "engine/render/texture.hpp"
#include "engine/ui/style_box.hpp"

namespace eg {

class TextureStyleBox : public StyleBox {
    EG_CLASS(TextureStyleBox, StyleBox)
public:
    // The picture (shared); null draws nothing.
    Ref<Texture2D> get_texture() const { return texture_; }
    void set_texture(Ref<Texture2D> texture) { texture_ = std::move(texture); }
    // The part of the picture used, in texture pixels; a zero size means the whole picture.
    Rect2 get_region_rect() const { return region_; }
    void set_region_rect(Rect2 region) { region_ = region; }
    // Nine-patch margin of `side` in texture pixels (0: no fixed edge there).
    float get_patch_margin(Side side) const { return patch_margin_[static_cast<int>(side)]; }
    void set_patch_margin(Side side, float pixels) { patch_margin_[static_cast<int>(side)] = pixels; }
    // Sets all four nine-patch margins.
    void set_patch_margin_all(float pixels);
    // False leaves the middle patch out (a frame).
    bool get_draw_center() const { return draw_center_; }
    void set_draw_center(bool draw) { draw_center_ = draw; }
    // Colour the picture is multiplied by.
    Color get_modulate_color() const { return modulate_; }
    void set_modulate_color(Color color) { modulate_ = color; }

    // Single nine-patch margins as properties.
    float get_margin_left() const { return patch_margin_[0]; }
    void set_margin_left(float v) { patch_margin_[0] = v; }
    float get_margin_top() const { return patch_margin_[1]; }
    void set_margin_top(float v) { patch_margin_[1] = v; }
    float get_margin_right() const { return patch_margin_[2]; }
    void set_margin_right(float v) { patch_margin_[2] = v; }
    float get_margin_bottom() const { return patch_margin_[3]; }
    void set_margin_bottom(float v) { patch_margin_[3] = v; }

    // Draws the nine patches over `rect`; edges shrink together when `rect` is too small.
    void draw(CanvasDrawer& drawer, const Rect2& rect) const override;

protected:
    // The nine-patch margin of that side.
    float get_default_margin(Side side) const override { return get_patch_margin(side); }

private:
    Ref<Texture2D> texture_;
    Rect2 region_;
    float patch_margin_[4] = {0, 0, 0, 0};
    bool draw_center_ = true;
    Color modulate_;
};

}  // namespace eg
