// A picture placed in 2D. Measured by its texture: its rectangle is the texture's size (or one
// frame of a sheet, or a region), around the position when centred, else from it.
#pragma once

#include "engine/render/node_2d.hpp"
#include "engine/render/texture.hpp"

namespace eg {

class Sprite2D : public Node2D {
    EG_CLASS(Sprite2D, Node2D)
public:
    const Ref<Texture2D>& get_texture() const { return texture_; }
    // Sets the picture (null: nothing drawn); emits texture_changed when it differs.
    void set_texture(Ref<Texture2D> texture);
    // True (default): the picture's centre sits on the position.
    bool is_centered() const { return centered_; }
    void set_centered(bool centered) { centered_ = centered; }
    // Shift of the picture from the position, in local pixels.
    Vector2 get_offset() const { return offset_; }
    void set_offset(Vector2 offset) { offset_ = offset; }
    bool is_flipped_h() const { return flip_h_; }
    void set_flip_h(bool flip) { flip_h_ = flip; }
    bool is_flipped_v() const { return flip_v_; }
    void set_flip_v(bool flip) { flip_v_ = flip; }
    // A sheet of hframes x vframes equal frames; `frame` picks one, row by row.
    int get_hframes() const { return hframes_; }
    void set_hframes(int n) { hframes_ = n < 1 ? 1 : n; }
    int get_vframes() const { return vframes_; }
    void set_vframes(int n) { vframes_ = n < 1 ? 1 : n; }
    int get_frame() const { return frame_; }
    // Picks a frame of the sheet; out-of-range frames are refused with a warning.
    void set_frame(int frame);
    // Draws only `region_rect` (texture pixels) of the picture when enabled.
    bool is_region_enabled() const { return region_enabled_; }
    void set_region_enabled(bool enabled) { region_enabled_ = enabled; }
    Rect2 get_region_rect() const { return region_rect_; }
    void set_region_rect(Rect2 rect) { region_rect_ = rect; }

    // The local rectangle the picture covers (position excluded, offset and centring
    // included); empty without a texture.
    Rect2 get_rect() const;
    std::optional<Rect2> get_draw_rect() const override { return get_rect(); }
    void _draw(CanvasDrawer& drawer) override;

    Signal<> texture_changed{this, "texture_changed"};
    Signal<> frame_changed{this, "frame_changed"};

private:
    Ref<Texture2D> texture_;
    bool centered_ = true;
    Vector2 offset_;
    bool flip_h_ = false;
    bool flip_v_ = false;
    int hframes_ = 1;
    int vframes_ = 1;
    int frame_ = 0;
    bool region_enabled_ = false;
    Rect2 region_rect_;

    Rect2 source_rect() const;
};

}  // namespace eg
