/*
 * Draws a texture, one frame of a sprite sheet or a chosen region of it. source_rect picks the
 * part of the texture, get_rect places an area of that size in local space, and _draw joins the
 * two and applies the flips.
 */
#include "engine/render/sprite_2d.hpp"

#include "engine/core/class_db.hpp"
#include "engine/core/log.hpp"
#include "engine/render/canvas_drawer.hpp"

namespace eg {

EG_REGISTER_CLASS(Sprite2D) {
    b.property("texture", &Sprite2D::get_texture, &Sprite2D::set_texture);
    b.property("centered", &Sprite2D::is_centered, &Sprite2D::set_centered);
    b.property("offset", &Sprite2D::get_offset, &Sprite2D::set_offset);
    b.property("flip_h", &Sprite2D::is_flipped_h, &Sprite2D::set_flip_h);
    b.property("flip_v", &Sprite2D::is_flipped_v, &Sprite2D::set_flip_v);
    b.property("hframes", &Sprite2D::get_hframes, &Sprite2D::set_hframes);
    b.property("vframes", &Sprite2D::get_vframes, &Sprite2D::set_vframes);
    b.property("frame", &Sprite2D::get_frame, &Sprite2D::set_frame);
    b.property("region_enabled", &Sprite2D::is_region_enabled, &Sprite2D::set_region_enabled);
    b.property("region_rect", &Sprite2D::get_region_rect, &Sprite2D::set_region_rect);
    b.method("get_rect", &Sprite2D::get_rect);
    b.signal("texture_changed").signal("frame_changed");
}

void Sprite2D::set_texture(Ref<Texture2D> texture) {
    if (texture == texture_) return;
    texture_ = std::move(texture);
    texture_changed.emit();
}

void Sprite2D::set_frame(int frame) {
    // The check uses the current hframes_ and vframes_, so set those first. A sheet of 4 by 2
    // accepts 0 to 7.
    if (frame < 0 || frame >= hframes_ * vframes_) {
        log_warning("Sprite2D '" + get_name() + "': frame " + std::to_string(frame) + " outside the sheet");
        return;
    }
    if (frame == frame_) return;
    frame_ = frame;
    frame_changed.emit();
}

Rect2 Sprite2D::source_rect() const {
    if (!texture_) return {};
    // A region replaces the sheet division, so frame_ has no effect on it.
    if (region_enabled_) return region_rect_;
    const Vector2 size = texture_->get_size() / Vector2(static_cast<float>(hframes_), static_cast<float>(vframes_));
    // Frames count along each row, then down. In a 128 by 64 texture with 4 by 2 frames, frame 6
    // is column 2, row 1, at (64, 32).
    return Rect2(Vector2(size.x * static_cast<float>(frame_ % hframes_), size.y * static_cast<float>(frame_ / hframes_)), size);
}

Rect2 Sprite2D::get_rect() const {
    const Vector2 size = source_rect().size;
    Vector2 pos = offset_;
    if (centered_) pos -= size * 0.5f;
    return Rect2(pos, size);
}

void Sprite2D::_draw(CanvasDrawer& drawer) {
    if (!texture_) return;
    Rect2 src = source_rect();
    // A flip starts at the far edge with a negative size: x 64 with width 32 becomes x 96 with
    // width -32. The target rectangle keeps its positive size, since get_rect asks source_rect
    // afresh.
    if (flip_h_) src = Rect2(src.end().x, src.position.y, -src.size.x, src.size.y);
    if (flip_v_) src = Rect2(src.position.x, src.end().y, src.size.x, -src.size.y);
    drawer.draw_texture_rect_region(texture_, get_rect(), src);
}

}  // namespace eg
