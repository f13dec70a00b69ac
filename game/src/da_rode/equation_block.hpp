// Equation_Block: one problem of the DA Rode queue: two operands from 0 to 9, an addition or a
// subtraction that never goes below 0, its answer and the text on the block's picture.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/app/random_number_generator.hpp"
#include "engine/render/node_2d.hpp"

namespace eg {
class Label;
class Sprite2D;
}  // namespace eg

namespace game {

class Equation_Block : public eg::Node2D {
    EG_CLASS(Equation_Block, eg::Node2D)
public:
    // The block's place in the queue.
    enum Equation : int { ACTIVE = 0, NEXT = 1, FOLLOWING = 2 };

    Equation equation_state = ACTIVE;
    // Positions of the fixed layout (pixels), used by the difficulty start only.
    std::map<int, eg::Vector2> position_map{{ACTIVE, {240, -40}}, {NEXT, {600, 248}}, {FOLLOWING, {600, 320}}};
    int64_t left_expression = 0;
    int64_t right_expression = 0;
    int64_t answer = 0;
    // 1: addition, 0: subtraction; drawn once, before the problem is first set.
    int64_t operand = 0;
    // "+" or "-" (the operator of the problem).
    std::string operator_sign;

    // Reseeds from the clock and draws a new problem of the block's kind.
    void set_equation();
    // Two operands in 0..9 and their sum.
    void basic_addition();
    // left in 0..9, right in 0..left: the difference is never negative.
    void basic_subtraction();
    // The label reads "left op right", e.g. "7 + 5".
    void set_equation_string(const std::string& op, int64_t left, int64_t right);
    // The picture 21 % of the viewport width, scaled uniformly.
    void responsive_view();
    // The look of its place in the queue: the active sum on a bright plate, its text at least
    // `active_font` pixels (as large as the answers' numbers); the waiting ones as laid out,
    // paler.
    void show_as(Equation state, float active_font);
    static constexpr const char* ACTIVE_PICTURE = "assets/UI/DA_Rode/equation_block_active.png";
    static constexpr const char* WAITING_PICTURE = "assets/UI/DA_Rode/equation_block.png";
    static constexpr float WAITING_ALPHA = 0.7f;
    // The picture's unscaled size in pixels; zero without one.
    eg::Vector2 get_texture_size() const;
    // The picture's horizontal scale factor; 1 without a picture.
    float get_sprite_scale() const;

    // The scene's picture and label; null when missing.
    eg::Sprite2D* get_sprite() const;
    eg::Label* get_label() const;

    void _ready() override;

private:
    float laid_out_scale_ = 0.0f;  // the scale responsive_view gave

private:
    eg::RandomNumberGenerator generator_;
    bool operand_drawn_ = false;
};

}  // namespace game
