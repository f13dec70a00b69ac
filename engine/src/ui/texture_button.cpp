/*
 * Draws a button as one texture chosen by its current draw mode and derives the minimum size from
 * the textures it holds. Drawing asks for the current texture, lets place_stretched work out where
 * it lands in the control, and passes that placement to draw_placed_texture. The setters here
 * return early on an unchanged value, so a new minimum size is requested only after a real change.
 */
#include "engine/ui/texture_button.hpp"

#include "engine/core/class_db.hpp"
#include "engine/render/canvas_drawer.hpp"

namespace eg {

EG_REGISTER_CLASS(TextureButton) {
    b.property("texture_normal", &TextureButton::get_texture_normal, &TextureButton::set_texture_normal);
    b.property("texture_pressed", &TextureButton::get_texture_pressed, &TextureButton::set_texture_pressed);
    b.property("texture_hover", &TextureButton::get_texture_hover, &TextureButton::set_texture_hover);
    b.property("texture_disabled", &TextureButton::get_texture_disabled, &TextureButton::set_texture_disabled);
    b.property("ignore_texture_size", &TextureButton::get_ignore_texture_size, &TextureButton::set_ignore_texture_size);
    // A second name for ignore_texture_size with the same accessors; not_stored keeps the one
    // value from being saved twice.
    b.property("expand", &TextureButton::get_ignore_texture_size, &TextureButton::set_ignore_texture_size).not_stored();
    b.property("stretch_mode", &TextureButton::get_stretch_mode, &TextureButton::set_stretch_mode);
    b.property("flip_h", &TextureButton::is_flipped_h, &TextureButton::set_flip_h);
}

void TextureButton::set_texture_normal(Ref<Texture2D> texture) {
    if (texture == normal_) return;
    normal_ = std::move(texture);
    update_minimum_size();
}

void TextureButton::set_texture_pressed(Ref<Texture2D> texture) {
    if (texture == pressed_tex_) return;
    pressed_tex_ = std::move(texture);
    update_minimum_size();
}

void TextureButton::set_ignore_texture_size(bool ignore) {
    if (ignore == ignore_texture_size_) return;
    ignore_texture_size_ = ignore;
    update_minimum_size();
}

Ref<Texture2D> TextureButton::get_current_texture() const {
    Ref<Texture2D> chosen;
    switch (get_draw_mode()) {
        case DrawMode::Normal: break;
        case DrawMode::Pressed: chosen = pressed_tex_; break;
        // Falls back in two steps: without a pressed texture it tries hover, and the return below
        // then tries normal.
        case DrawMode::HoverPressed: chosen = pressed_tex_ ? pressed_tex_ : hover_; break;
        case DrawMode::Hover: chosen = hover_; break;
        case DrawMode::Disabled: chosen = disabled_tex_; break;
    }
    return chosen ? chosen : normal_;
}

Vector2 TextureButton::get_minimum_size() const {
    if (ignore_texture_size_) return {};
    // The pressed texture counts only when there is no normal one; hover and disabled have no say.
    if (normal_) return normal_->get_size();
    if (pressed_tex_) return pressed_tex_->get_size();
    return {};
}

void TextureButton::_draw(CanvasDrawer& drawer) {
    Ref<Texture2D> texture = get_current_texture();
    if (!texture) return;
    // stretch_mode_ matters only while the texture size is ignored; otherwise the texture keeps
    // its own size at the top left corner.
    const StretchMode mode = ignore_texture_size_ ? stretch_mode_ : StretchMode::Keep;
    draw_placed_texture(drawer, texture, place_stretched(texture->get_size(), get_size(), mode), flip_h_);
}

}  // namespace eg
