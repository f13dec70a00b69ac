/*
 * Makes up one sum with random operands and shows it as text on a picture. Entering the tree fixes
 * the kind of sum once, then set_equation draws the numbers and writes the label, and
 * responsive_view gives the picture its base size. show_as builds on that base size, so it has to
 * come after responsive_view. The picture and label are looked up by path on each use, and a
 * missing one is skipped.
 */
#include "da_rode/equation_block.hpp"

#include <algorithm>

#include "core/game_master.hpp"
#include "da_rode/da_rode_services.hpp"
#include "engine/render/sprite_2d.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/resource_loader.hpp"
#include "engine/ui/label.hpp"
#include "world/world_services.hpp"

namespace game {

EG_REGISTER_CLASS(Equation_Block) {
    b.field("left_expression", &Equation_Block::left_expression).not_stored();
    b.field("right_expression", &Equation_Block::right_expression).not_stored();
    b.field("answer", &Equation_Block::answer).not_stored();
    // Registered as "operator", which is a C++ keyword, so the member itself needs another name.
    b.field("operator", &Equation_Block::operator_sign).not_stored();
    b.method("set_equation", &Equation_Block::set_equation);
    b.method("responsive_view", &Equation_Block::responsive_view);
}

eg::Sprite2D* Equation_Block::get_sprite() const { return get_node_as<eg::Sprite2D>("equation_background"); }

eg::Label* Equation_Block::get_label() const { return get_node_as<eg::Label>("equation_background/label"); }

void Equation_Block::_ready() {
    // If _ready runs again, the block keeps its kind of sum, but set_equation still draws new
    // numbers.
    if (!operand_drawn_) {
        reseed_from_clock(*this, generator_);
        operand = generator_.randi_range(0, 1);
        operand_drawn_ = true;
    }
    set_equation();
    responsive_view();
}

void Equation_Block::set_equation() {
    reseed_from_clock(*this, generator_);
    if (operand == 1) basic_addition();
    else basic_subtraction();
}

void Equation_Block::basic_addition() {
    left_expression = generator_.randi_range(0, 9);
    right_expression = generator_.randi_range(0, 9);
    operator_sign = "+";
    answer = left_expression + right_expression;
    set_equation_string(operator_sign, left_expression, right_expression);
}

void Equation_Block::basic_subtraction() {
    left_expression = generator_.randi_range(0, 9);
    // Bounding right by left keeps the answer in 0..left: a left of 4 allows 4 - 0 to 4 - 4, and a
    // left of 0 forces 0 - 0.
    right_expression = generator_.randi_range(0, left_expression);
    operator_sign = "-";
    answer = left_expression - right_expression;
    set_equation_string(operator_sign, left_expression, right_expression);
}

void Equation_Block::set_equation_string(const std::string& op, int64_t left, int64_t right) {
    if (eg::Label* label = get_label()) label->set_text(std::to_string(left) + " " + op + " " + std::to_string(right));
}

void Equation_Block::responsive_view() {
    GameMaster* gm = world_master(*this);
    eg::Sprite2D* sprite = get_sprite();
    if (!gm || !sprite) return;
    gm->set_scale_size_sprite_responsivesness(sprite, 0.21f);
    // Reads back the scale that the call above has just set, so the two must stay in this order.
    float scale = sprite->get_scale().x * portrait_fit(*gm);
    // On the smallest screens the sum still reads at 16 pixels at least.
    if (eg::Label* label = get_label(); label && label->get_theme_font_size("font_size") > 0)
        scale = std::max(scale, 16.0f / static_cast<float>(label->get_theme_font_size("font_size")));
    sprite->set_scale(eg::Vector2(scale, scale));
}

void Equation_Block::show_as(Equation state, float active_font) {
    eg::Sprite2D* sprite = get_sprite();
    GameMaster* gm = world_master(*this);
    if (!sprite || !gm) return;
    // Remembered on the first call only. Later calls start from this base and not from a scale
    // already enlarged for the active place, so enlargements do not pile up.
    if (laid_out_scale_ <= 0.0f) laid_out_scale_ = sprite->get_scale().x;
    const bool active = state == ACTIVE;
    if (eg::ResourceLoader* loader = world_loader(*this)) {
        const char* picture = active ? ACTIVE_PICTURE : WAITING_PICTURE;
        if (loader->exists(picture)) sprite->set_texture(loader->load_as<eg::Texture2D>(picture));
    }
    float scale = laid_out_scale_;
    eg::Label* label = get_label();
    const int font = label ? label->get_theme_font_size("font_size") : 0;
    if (active && font > 0 && active_font > 0.0f) {
        // With a font of 32 and an active_font of 40, the scale is raised to at least 1.25.
        scale = std::max(scale, active_font / static_cast<float>(font));
        // Whole across the screen, whatever the numbers ask for.
        const float width = get_texture_size().x;
        // The width limit wins over the font size but never goes below the laid-out scale. On a
        // 400 px viewport with a 600 px picture the limit is 0.6, so a wanted 1.25 becomes 0.6, or
        // stays at 0.7 if that was the laid-out scale.
        if (width > 0.0f) scale = std::min(scale, std::max(laid_out_scale_, 0.9f * gm->viewport_size.x / width));
    }
    sprite->set_scale(eg::Vector2(scale, scale));
    set_modulate(eg::Color(1, 1, 1, active ? 1.0f : WAITING_ALPHA));
}

eg::Vector2 Equation_Block::get_texture_size() const {
    eg::Sprite2D* sprite = get_sprite();
    return sprite && sprite->get_texture() ? sprite->get_texture()->get_size() : eg::Vector2();
}

float Equation_Block::get_sprite_scale() const {
    eg::Sprite2D* sprite = get_sprite();
    return sprite ? sprite->get_scale().x : 1.0f;
}

}  // namespace game
