// A button drawn with pictures: one for each state (normal, pressed, hover, disabled; a
// missing one falls back to the normal picture). Its minimum size is the normal picture's,
// unless `ignore_texture_size`; then `stretch_mode` fits the picture to the button.
#pragma once

#include "engine/render/texture.hpp"
#include "engine/ui/base_button.hpp"
#include "engine/ui/texture_rect.hpp"

namespace eg {

class TextureButton : public BaseButton {
    EG_CLASS(TextureButton, BaseButton)
public:
    Ref<Texture2D> get_texture_normal() const { return normal_; }
    void set_texture_normal(Ref<Texture2D> texture);
    Ref<Texture2D> get_texture_pressed() const { return pressed_tex_; }
    void set_texture_pressed(Ref<Texture2D> texture);
    Ref<Texture2D> get_texture_hover() const { return hover_; }
    void set_texture_hover(Ref<Texture2D> texture) { hover_ = std::move(texture); }
    Ref<Texture2D> get_texture_disabled() const { return disabled_tex_; }
    void set_texture_disabled(Ref<Texture2D> texture) { disabled_tex_ = std::move(texture); }
    // True: the pictures do not set the minimum size and are fitted by the stretch mode.
    bool get_ignore_texture_size() const { return ignore_texture_size_; }
    void set_ignore_texture_size(bool ignore);
    StretchMode get_stretch_mode() const { return stretch_mode_; }
    void set_stretch_mode(StretchMode mode) { stretch_mode_ = mode; }
    bool is_flipped_h() const { return flip_h_; }
    void set_flip_h(bool flip) { flip_h_ = flip; }
    // The picture for the current state; null when there is none.
    Ref<Texture2D> get_current_texture() const;

    Vector2 get_minimum_size() const override;
    void _draw(CanvasDrawer& drawer) override;

private:
    Ref<Texture2D> normal_, pressed_tex_, hover_, disabled_tex_;
    bool ignore_texture_size_ = false;
    StretchMode stretch_mode_ = StretchMode::Scale;
    bool flip_h_ = false;
};

}  // namespace eg
