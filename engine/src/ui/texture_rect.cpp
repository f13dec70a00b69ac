/*
 * Shows one texture inside a control and holds the placement code that the texture button also
 * uses. place_stretched turns a texture size, a control size and a stretch mode into source and
 * destination rectangles, and draw_placed_texture applies flips and issues the draw call. Keeping
 * the arithmetic apart from the drawing means a new mode is mostly a new case in the switch.
 */
#include "engine/ui/texture_rect.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/class_db.hpp"
#include "engine/render/canvas_drawer.hpp"

namespace eg {

EG_REGISTER_CLASS(TextureRect) {
    b.property("texture", &TextureRect::get_texture, &TextureRect::set_texture);
    b.property("expand", &TextureRect::get_expand, &TextureRect::set_expand);
    b.property("stretch_mode", &TextureRect::get_stretch_mode, &TextureRect::set_stretch_mode);
    b.property("flip_h", &TextureRect::is_flipped_h, &TextureRect::set_flip_h);
    b.property("flip_v", &TextureRect::is_flipped_v, &TextureRect::set_flip_v);
}

StretchPlacement place_stretched(Vector2 ts, Vector2 size, StretchMode mode) {
    StretchPlacement p;
    p.source = Rect2(Vector2(), ts);
    p.dest = Rect2(Vector2(), size);
    // An empty texture leaves before the divisions by ts below.
    if (ts.x <= 0 || ts.y <= 0) return p;
    switch (mode) {
        case StretchMode::ScaleOnExpand:
        case StretchMode::Scale: break;
        case StretchMode::Tile: p.tile = true; break;
        case StretchMode::Keep: p.dest = Rect2(Vector2(), ts); break;
        // A texture larger than the control gets a negative offset and overhangs equally on both
        // sides.
        case StretchMode::KeepCentered: p.dest = Rect2((size - ts) * 0.5f, ts); break;
        case StretchMode::KeepAspect:
        case StretchMode::KeepAspectCentered: {
            // The smaller ratio makes both sides fit: 100x50 in 200x200 gives k = 2, a 200x100
            // picture, and an offset of (0, 50) when centred.
            const float k = std::min(size.x / ts.x, size.y / ts.y);
            const Vector2 fit = ts * k;
            p.dest = Rect2(mode == StretchMode::KeepAspectCentered ? (size - fit) * 0.5f : Vector2(), fit);
            break;
        }
        case StretchMode::KeepAspectCovered: {
            // Cut the picture so that its proportions match the control's, centred.
            const float k = std::max(size.x / ts.x, size.y / ts.y);
            // Dividing by k gives the part of the texture that fills the control: 100x50 in
            // 200x200 has k = 4, so 50x50 is shown, starting at (25, 0).
            const Vector2 shown = size / k;
            p.source = Rect2((ts - shown) * 0.5f, shown);
            break;
        }
    }
    return p;
}

void draw_placed_texture(CanvasDrawer& drawer, const Ref<Texture2D>& texture, const StretchPlacement& p, bool flip_h,
                         bool flip_v) {
    if (!texture) return;
    if (p.tile) {
        drawer.draw_texture_rect(texture, p.dest, true, Color(), flip_h);
        return;
    }
    Rect2 src = p.source;
    // Mirrors by starting at the far edge with a negative width: x 0, width 64 becomes x 64, width
    // -64, which spans the same texels backwards.
    if (flip_h) src = Rect2(src.position.x + src.size.x, src.position.y, -src.size.x, src.size.y);
    if (flip_v) src = Rect2(src.position.x, src.position.y + src.size.y, src.size.x, -src.size.y);
    drawer.draw_texture_rect_region(texture, p.dest, src);
}

TextureRect::TextureRect() {
    set_mouse_filter(MouseFilter::Pass);
}

void TextureRect::set_texture(Ref<Texture2D> texture) {
    if (texture == texture_) return;
    texture_ = std::move(texture);
    update_minimum_size();
}

void TextureRect::set_expand(bool expand) {
    if (expand == expand_) return;
    expand_ = expand;
    update_minimum_size();
}

Vector2 TextureRect::get_minimum_size() const {
    // With expand on, the texture no longer sets a lower limit, so the control may become smaller
    // than its picture.
    return (!expand_ && texture_) ? texture_->get_size() : Vector2();
}

void TextureRect::_draw(CanvasDrawer& drawer) {
    if (!texture_) return;
    draw_placed_texture(drawer, texture_, place_stretched(texture_->get_size(), get_size(), stretch_mode_), flip_h_, flip_v_);
}

}  // namespace eg
