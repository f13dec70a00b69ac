// GameMaster: the responsive layout toolkit. Sizes follow the viewport width; vertical places
// are fractions of the viewport height or hang from a control placed before.
//
// Nodes are reached through their typed accessors: a control (size, position, scale) or a 2D
// node (position, scale; a sprite measured by its texture), so a scene's own subclasses work
// and a wrong name is a compile error rather than a set that does nothing.
#include "core/game_master.hpp"
#include "engine/core/log.hpp"
#include "engine/render/canvas_item.hpp"
#include "engine/render/node_2d.hpp"
#include "engine/render/sprite_2d.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/control.hpp"

namespace game {

namespace {
using eg::CanvasItem;
using eg::Control;
using eg::Node2D;

// A canvas item that is neither a control nor a 2D node has nothing the toolkit can place.
void warn_unplaceable(const CanvasItem* node) {
    eg::log_warning("layout: " + std::string(node->get_class()) + " \"" + node->get_name() + "\" is neither a control nor a 2D node");
}

// The control test comes first here and in the setters. A null node or one of another kind counts
// as unscaled, which leaves products with the scale unchanged.
Vector2 scale_of(const CanvasItem* node) {
    if (auto* c = dynamic_cast<const Control*>(node)) return c->get_scale();
    if (auto* n = dynamic_cast<const Node2D*>(node)) return n->get_scale();
    return Vector2(1.0f, 1.0f);
}
// A null node is passed over without a warning, so the callers can compute and return their factor
// even when there is nothing to scale.
void set_scale(CanvasItem* node, Vector2 scale) {
    if (auto* c = dynamic_cast<Control*>(node)) c->set_scale(scale);
    else if (auto* n = dynamic_cast<Node2D*>(node)) n->set_scale(scale);
    else if (node) warn_unplaceable(node);
}
void set_position(CanvasItem* node, Vector2 position) {
    if (auto* c = dynamic_cast<Control*>(node)) c->set_position(position);
    else if (auto* n = dynamic_cast<Node2D*>(node)) n->set_position(position);
    else if (node) warn_unplaceable(node);
}
// A missing control measures zero, here and in position_of, so a placement without its neighbour
// falls back to y = 0 instead of failing.
Vector2 size_of(const Control* control) { return control ? control->get_size() : Vector2(); }
Vector2 position_of(const Control* control) { return control ? control->get_position() : Vector2(); }

// The size of a sprite's texture; zero without one.
Vector2 texture_size_of(const eg::Sprite2D* sprite) {
    if (!sprite || !sprite->get_texture()) return {};
    return sprite->get_texture()->get_size();
}

// A node's own width before scale: a control's size, a sprite's texture; zero for other nodes.
float own_width_of(const CanvasItem* node) {
    if (auto* c = dynamic_cast<const Control*>(node)) return c->get_size().x;
    return texture_size_of(dynamic_cast<const eg::Sprite2D*>(node)).x;
}

// Applies a computed size unless it is the zero vector, which is reported instead.
bool apply_size(Control* control, Vector2 size) {
    // Only a vector with both parts zero is refused: (0, 20) is still applied. A refused size
    // leaves the control at its former size. The result tells whether the size was usable, not
    // whether there was a control to receive it.
    if (size == Vector2()) {
        eg::log_warning("scaled_size error: " + Variant(size).to_string());
        return false;
    }
    if (control) control->set_size(size);
    return true;
}
}  // namespace

// --- Scale factors ---

float GameMaster::get_viewport_scale_factor(float vector_size_x, float adjust_scale) const {
    if (vector_size_x == 0.0f) return 0.0f;  // a node of no width: no scale rather than infinity
    // The factor makes a node of this width span adjust_scale of the viewport: at a viewport width
    // of 1000, a node 400 wide with adjust_scale 0.8 gets (1000 / 400) * 0.8 = 2, and 400 * 2 is
    // 800.
    return (viewport_size.x / vector_size_x) * adjust_scale;
}

// Sets the same factor on both axes and returns it, because the size and centring steps that
// follow need it again. A width of 0 gives factor 0, which scales the node to nothing.
float GameMaster::viewport_scale_factor(CanvasItem* node, float vector_size_x, float adjust_scale) {
    float f = get_viewport_scale_factor(vector_size_x, adjust_scale);
    set_scale(node, Vector2(f, f));
    return f;
}

Vector2 GameMaster::viewport_adjusted_scale_factor(CanvasItem* node, float vector_size_x, float adjust_scale, bool add,
                                                   float v_space, float h_space) {
    float f = get_viewport_scale_factor(vector_size_x, adjust_scale);
    // The spaces are shares of f itself, not of the viewport. With f = 0.5, h_space = 0.2 and
    // v_space = 0.1, adding gives (0.6, 0.55) and subtracting gives (0.4, 0.45). The parameters
    // come with v_space first.
    Vector2 scale = add ? Vector2(f + f * h_space, f + f * v_space) : Vector2(f - f * h_space, f - f * v_space);
    set_scale(node, scale);
    return scale;
}

// --- Sizes ---

Vector2 GameMaster::get_viewport_scaled_size(Vector2 vector_size, float scaling_factor, float h_space, float v_space,
                                             bool divide_scale) const {
    // The spaces are shares of the viewport. The horizontal one is taken off the width before the
    // factor applies, the vertical one added to the height after it. In a 1000 x 2000 viewport, a
    // size of 400 x 100 with f = 2, h_space = 0.1 and v_space = 0.01 has hs = 100 and vs = 20:
    // multiplying gives (600, 220), dividing gives (150, 70).
    float hs = viewport_size.x * h_space;
    float vs = viewport_size.y * v_space;
    float w = vector_size.x, h = vector_size.y, f = scaling_factor;
    if (divide_scale) {
        if (f == 0.0f) return {};  // nothing sensible to divide by; reported by the caller
        return {(w - hs) / f, h / f + vs};
    }
    return {(w - hs) * f, h * f + vs};
}

// Returns the computed size even when apply_size refused it, so a caller that must stop on a zero
// size has to test for it.
Vector2 GameMaster::viewport_scaled_size(Control* control, Vector2 vector_size, float scaling_factor, float h_space,
                                         float v_space, bool divide_scale) {
    Vector2 size = get_viewport_scaled_size(vector_size, scaling_factor, h_space, v_space, divide_scale);
    apply_size(control, size);
    return size;
}

// Both sides start from the width and the own height is ignored: 400 x 100 with f = 2 and no
// spaces becomes 800 x 800. The spaces still act on one axis each, so nonzero ones make the sides
// differ.
Vector2 GameMaster::viewport_scaled_square_size(Control* control, Vector2 vector_size, float scaling_factor,
                                                float h_space, float v_space, bool divide_scale) {
    float hs = viewport_size.x * h_space;
    float vs = viewport_size.y * v_space;
    float w = vector_size.x, f = scaling_factor;
    Vector2 size;
    if (divide_scale) size = f == 0.0f ? Vector2() : Vector2((w - hs) / f, w / f + vs);
    else size = Vector2((w - hs) * f, w * f + vs);
    apply_size(control, size);
    return size;
}

Vector2 GameMaster::viewport_node_adjusted_scaled_size(Control* control, Vector2 vector_size, float scaling_factor,
                                                       float h_space, float v_space, bool divide_scale, bool add) {
    float w = vector_size.x, h = vector_size.y, f = scaling_factor;
    // Here the spaces are shares of the control's own size, not of the viewport, and the vertical
    // one is not multiplied by f. For 400 x 100 with f = 2, h_space = 0.1 and v_space = 0.2, the
    // width is (400 - 40) * 2 = 720 and the height is 200 + 20 = 220, or 180 when add is false.
    float hs = w * h_space;
    float vs = h * v_space;
    Vector2 size;
    if (divide_scale && f == 0.0f) {
        size = Vector2();
    } else {
        float width = divide_scale ? (w - hs) / f : (w - hs) * f;
        float height = divide_scale ? h / f : h * f;
        size = Vector2(width, add ? height + vs : height - vs);
    }
    apply_size(control, size);
    return size;
}

void GameMaster::viewport_scale_node(Control* control, float adjust_scale, bool divide_scale, float v_space, float h_space) {
    // The factor goes into both the scale and the size, so divide_scale decides whether they
    // cancel. With f = 2 and no spaces, a width of 400 becomes 200 and is drawn at 400 again; when
    // multiplying it becomes 800 and is drawn at 1600.
    Vector2 size = size_of(control);
    float f = viewport_scale_factor(control, size.x, adjust_scale);
    // The size step takes h_space before v_space, the reverse of this method's own parameters.
    viewport_scaled_size(control, size, f, h_space, v_space, divide_scale);
}

// --- Positions ---

float GameMaster::viewport_y_position_control(Control* adjacent, bool adjacent_multiple, float position_multiple) const {
    // With a neighbour at y = 100 and 40 high, the plain form gives its lower edge, 140; a
    // multiple of 1.5 gives 150 and ignores the height. Either way the neighbour must be placed
    // first, since its present position is read.
    if (adjacent_multiple) return position_of(adjacent).y * position_multiple;
    return position_of(adjacent).y + size_of(adjacent).y;
}

float GameMaster::viewport_h_absolute_position(float scaled_size_x, bool left_sided, float x_spacing) const {
    float W = viewport_size.x;
    // On the right, half the width is taken off along with the margin: a viewport width of 1000,
    // x_spacing 0.1 and a width of 200 give 1000 - (100 + 100) = 800. The left side ignores the
    // width.
    return left_sided ? W * x_spacing : W - (W * x_spacing + scaled_size_x / 2.0f);
}

void GameMaster::viewport_absolute_position(CanvasItem* node, float y_spacing, float x_spacing, bool left_sided) {
    float W = viewport_size.x, H = viewport_size.y;
    if (left_sided) {
        set_position(node, Vector2(W * x_spacing, H * y_spacing));
        return;
    }
    // For a control this is its current size, so any resize has to come before this call. Other
    // nodes without a texture count as width 0.
    float width = own_width_of(node);
    float x = W - (W * x_spacing + width / 2.0f);
    // This comes to half of H * y_spacing: with H = 2000 and y_spacing = 0.2 the node sits at 200,
    // while the left-sided branch puts it at 400.
    float y = H * y_spacing - (H * y_spacing) / 2.0f;
    set_position(node, Vector2(x, y));
}

void GameMaster::viewport_center_position(Control* control, float scaled_size, float scaling_factor, float adjusted_position_y) {
    // The size is multiplied by the factor because the control also carries that factor as its
    // scale, so the product is the drawn width. With the centre at 500, a size of 300 and factor
    // 2, x is 500 - 300 = 200 and the control spans 200 to 800.
    set_position(control, Vector2(viewport_center.x - scaled_size * scaling_factor / 2.0f, adjusted_position_y));
}

void GameMaster::viewport_center_sprite_position(CanvasItem* node, float adjusted_position_y) {
    // No width is subtracted here: the node's own origin lands on the centre line.
    set_position(node, Vector2(viewport_center.x, adjusted_position_y));
}

float GameMaster::viewport_y_adjacent_sprite_position(eg::Sprite2D* sprite, Control* adjacent, bool above) const {
    float T = texture_size_of(sprite).y * scale_of(sprite).y;
    // A sprite with no texture or a vertical scale of 0 would make the division below fail, so it
    // simply takes the neighbour's lower edge.
    if (T == 0.0f) return position_of(adjacent).y + size_of(adjacent).y;
    float H = viewport_size.y;
    float k = H / T;
    float top = position_of(adjacent).y, height = size_of(adjacent).y, bottom = top + height;
    // Dividing by k is the same as multiplying by T / H, so the offset grows with the sprite's
    // drawn height. With H = 1000 and T = 100, k is 10. For a neighbour at y = 200 and 50 high,
    // bottom is 250: below gives 250 + 750 / 10 = 325, above gives 250 - 150 / 10 = 235.
    return above ? bottom - (top - height) / k : bottom + (H - bottom) / k;
}

// --- Placements of controls ---

// The common first step of every placement of a control: f from the control's own width,
// which also sets its scale. The size is read before, as every placement needs it.
namespace {
struct PlacementStart {
    Vector2 own_size;
    float f = 0.0f;
};
PlacementStart start_placement(GameMaster& master, Control* control, float adjust_scale) {
    Vector2 own_size = size_of(control);
    return {own_size, master.viewport_scale_factor(control, own_size.x, adjust_scale)};
}
}  // namespace

// In a 1000 x 2000 viewport, a control of 400 x 100 with adjust_scale 0.4, a top share of 0.05 and
// no spaces gets f = 1, keeps its size and lands at x = 500 - 200 = 300, y = 100.
void GameMaster::set_header_responsiveness(Control* control, float adjust_scale, float top_viewport_percentage,
                                           float h_space, float v_space) {
    if (!control) return;
    const auto [own_size, f] = start_placement(*this, control, adjust_scale);
    Vector2 size = viewport_scaled_size(control, own_size, f, h_space, v_space, false);
    viewport_center_position(control, size.x, f, viewport_size.y * top_viewport_percentage);
}

// A column of controls is built by passing each placed control as the next one's neighbour, so the
// calls must run from top to bottom.
void GameMaster::set_adjacent_responsiveness(Control* control, Control* adjacent, float adjust_scale, bool divide_scale,
                                             float v_space, float h_space) {
    if (!control) return;
    const auto [own_size, f] = start_placement(*this, control, adjust_scale);
    Vector2 size = viewport_scaled_size(control, own_size, f, h_space, v_space, divide_scale);
    viewport_center_position(control, size.x, f, viewport_y_position_control(adjacent));
}

void GameMaster::set_square_adjacent_responsiveness(Control* control, Control* adjacent, float adjust_scale,
                                                    bool divide_scale, float v_space, float h_space) {
    if (!control) return;
    const auto [own_size, f] = start_placement(*this, control, adjust_scale);
    Vector2 size = viewport_scaled_square_size(control, own_size, f, h_space, v_space, divide_scale);
    viewport_center_position(control, size.x, f, viewport_y_position_control(adjacent));
}

void GameMaster::set_position_responsiveness(Control* control, Control* adjacent, float adjust_scale,
                                             float position_multiple, bool divide_scale, float v_space, float h_space) {
    if (!control) return;
    const auto [own_size, f] = start_placement(*this, control, adjust_scale);
    Vector2 size = viewport_scaled_size(control, own_size, f, h_space, v_space, divide_scale);
    // The top is a multiple of the neighbour's y rather than its lower edge, so changes to the
    // neighbour's height do not move this control.
    viewport_center_position(control, size.x, f, viewport_y_position_control(adjacent, true, position_multiple));
}

void GameMaster::set_adjusted_adjacent_responsiveness(Control* control, Control* adjacent, float adjust_scale,
                                                      bool divide_scale, bool add, float v_space, float h_space) {
    if (!control) return;
    const auto [own_size, f] = start_placement(*this, control, adjust_scale);
    Vector2 size = viewport_node_adjusted_scaled_size(control, own_size, f, h_space, v_space, divide_scale, add);
    viewport_center_position(control, size.x, f, viewport_y_position_control(adjacent));
}

void GameMaster::set_aligned_adjacent_responsiveness(Control* control, Control* adjacent, float adjust_scale,
                                                     bool divide_scale, float v_space, float h_space) {
    if (!control) return;
    const auto [own_size, f] = start_placement(*this, control, adjust_scale);
    // The spaces are kept out of the size because they place the control instead: v_space
    // multiplies the neighbour's y, and h_space is the right margin as a share of the viewport
    // width.
    Vector2 size = viewport_scaled_size(control, own_size, f, 0.0f, 0.0f, divide_scale);
    float y = viewport_y_position_control(adjacent, true, v_space);
    float x = viewport_size.x - (viewport_size.x * h_space + size.x / 2.0f);
    control->set_position(Vector2(x, y));
}

void GameMaster::set_absolute_responsiveness(Control* control, float adjust_scale, bool divide_scale, float v_space,
                                             float h_space, bool left_sided) {
    if (!control) return;
    const auto [own_size, f] = start_placement(*this, control, adjust_scale);
    // The resize has to come first: a right-sided placement reads the control's width back from
    // the control. As the spaces serve as the position here, the size gets none.
    viewport_scaled_size(control, own_size, f, 0.0f, 0.0f, divide_scale);
    viewport_absolute_position(control, v_space, h_space, left_sided);
}

void GameMaster::set_portrait_control_responsiveness(Control* control, Control* adjacent, float adjust_scale,
                                                     float h_space, float v_space, bool divide_scale, bool by_adjacent,
                                                     float position_multiple) {
    if (!control) return;
    const auto [own_size, f] = start_placement(*this, control, adjust_scale);
    Vector2 size = get_viewport_scaled_size(own_size, f, h_space, v_space, divide_scale);
    // A zero size stops the placement, so the control keeps its old position, though its scale has
    // already been changed. The other placements go on and move the control after the warning.
    if (!apply_size(control, size)) return;
    float y = by_adjacent ? viewport_y_position_control(adjacent) : viewport_y_position_control(adjacent, true, position_multiple);
    viewport_center_position(control, size.x, f, y);
}

void GameMaster::set_overlap_responsiveness(Control* popup_node, Control* top_node, Control* bottom_node) {
    if (!popup_node) return;
    float H = viewport_size.y;
    float b = position_of(bottom_node).y;
    // The height is the bottom node's top less half of what lies from there to the viewport's end:
    // with H = 2000 and b = 1600 it is 1600 - 200 = 1400. It is positive only while b is more than
    // a third of H. The scale and x stay as they are.
    popup_node->set_size(Vector2(viewport_size.x, b - (H - b) / 2.0f));
    popup_node->set_position(Vector2(popup_node->get_position().x, position_of(top_node).y));
}

// --- Placements of sprites ---

void GameMaster::set_scale_size_sprite_responsivesness(eg::Sprite2D* sprite, float adjust_scale) {
    // A sprite without a texture has width 0 and so ends up with scale 0; a null sprite passes
    // through without effect.
    viewport_scale_factor(sprite, texture_size_of(sprite).x, adjust_scale);
}

void GameMaster::set_absolute_sprite_responsiveness(eg::Sprite2D* sprite, float adjust_scale, float v_space, float h_space) {
    viewport_scale_factor(sprite, texture_size_of(sprite).x, adjust_scale);
    // The spaces are plain shares of the viewport: h_space = 0.5 and v_space = 0.25 put the
    // sprite's origin at mid-width, a quarter of the way down.
    if (sprite) sprite->set_position(Vector2(viewport_size.x * h_space, viewport_size.y * v_space));
}

void GameMaster::set_adjusted_adjacent_sprite_responsiveness(eg::Sprite2D* sprite, Control* adjacent, float adjust_scale,
                                                             bool add, float v_space, float h_space, bool above) {
    // The scale must be set before the y is worked out, since viewport_y_adjacent_sprite_position
    // reads it back from the sprite to get the drawn height.
    viewport_adjusted_scale_factor(sprite, texture_size_of(sprite).x, adjust_scale, add, v_space, h_space);
    float y = viewport_y_adjacent_sprite_position(sprite, adjacent, above);
    if (sprite) sprite->set_position(Vector2(viewport_center.x, y));
}

}  // namespace game
