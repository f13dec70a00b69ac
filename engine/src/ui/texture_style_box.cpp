/*
 * Draws a texture as a three by three grid, so that borders and corners keep their thickness while
 * the middle stretches to fill the rectangle. The four patch margins give the cut lines, once in
 * the target rectangle and once in the texture, and matching cells are drawn one by one. Only the
 * target side is adapted when the margins do not fit.
 */
#include "engine/ui/texture_style_box.hpp"

#include <algorithm>

#include "engine/core/class_db.hpp"
#include "engine/render/canvas_drawer.hpp"

namespace eg {

EG_REGISTER_CLASS(TextureStyleBox) {
    b.property("texture", &TextureStyleBox::get_texture, &TextureStyleBox::set_texture);
    b.property("region_rect", &TextureStyleBox::get_region_rect, &TextureStyleBox::set_region_rect);
    b.property("margin_left", &TextureStyleBox::get_margin_left, &TextureStyleBox::set_margin_left);
    b.property("margin_top", &TextureStyleBox::get_margin_top, &TextureStyleBox::set_margin_top);
    b.property("margin_right", &TextureStyleBox::get_margin_right, &TextureStyleBox::set_margin_right);
    b.property("margin_bottom", &TextureStyleBox::get_margin_bottom, &TextureStyleBox::set_margin_bottom);
    b.property("draw_center", &TextureStyleBox::get_draw_center, &TextureStyleBox::set_draw_center);
    b.property("modulate_color", &TextureStyleBox::get_modulate_color, &TextureStyleBox::set_modulate_color);
}

void TextureStyleBox::set_patch_margin_all(float pixels) {
    for (float& m : patch_margin_) m = pixels;
}

void TextureStyleBox::draw(CanvasDrawer& drawer, const Rect2& rect) const {
    if (!texture_ || texture_->get_width() == 0 || rect.size.x <= 0 || rect.size.y <= 0) return;
    // A region without a positive width and height means the whole texture.
    const Rect2 src = region_.size.x > 0 && region_.size.y > 0 ? region_ : Rect2(Vector2(), texture_->get_size());
    // The margins are stored in the order left, top, right, bottom.
    float l = patch_margin_[0], t = patch_margin_[1], r = patch_margin_[2], btm = patch_margin_[3];
    // Edges that do not fit shrink in proportion, so the picture never folds over itself.
    if (l + r > rect.size.x && l + r > 0) {
        // Margins of 20 and 20 in a width of 30 give k = 0.75, so each becomes 15 and the middle
        // column has no width left.
        const float k = rect.size.x / (l + r);
        l *= k, r *= k;
    }
    if (t + btm > rect.size.y && t + btm > 0) {
        const float k = rect.size.y / (t + btm);
        t *= k, btm *= k;
    }
    // The texture is cut at the full margins, so a shrunk corner still shows its whole picture,
    // only smaller.
    const float sl = patch_margin_[0], st = patch_margin_[1], sr = patch_margin_[2], sb = patch_margin_[3];
    const float dx[4] = {rect.position.x, rect.position.x + l, rect.end().x - r, rect.end().x};
    const float dy[4] = {rect.position.y, rect.position.y + t, rect.end().y - btm, rect.end().y};
    const float sx[4] = {src.position.x, src.position.x + sl, src.end().x - sr, src.end().x};
    const float sy[4] = {src.position.y, src.position.y + st, src.end().y - sb, src.end().y};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !draw_center_) continue;
            const Rect2 d(dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]);
            const Rect2 s(sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]);
            // Skips cells without area, such as those of a zero margin, or a middle squeezed out
            // by margins that meet or overlap in the texture.
            if (d.size.x <= 0 || d.size.y <= 0 || s.size.x <= 0 || s.size.y <= 0) continue;
            drawer.draw_texture_rect_region(texture_, d, s, modulate_);
        }
    }
}

}  // namespace eg
