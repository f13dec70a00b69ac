// GameMaster: the responsive layout toolkit. Sizes follow the viewport width; vertical places
// are fractions of the viewport height or hang from a control placed before.
//
// Controls and sprites are reached through their registered properties ("scale", "position",
// "size", "texture"), so one helper serves both kinds and a scene's own subclasses.
#include "core/game_master.hpp"
#include "engine/core/log.hpp"
#include "engine/render/canvas_item.hpp"
#include "engine/render/sprite_2d.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/control.hpp"

namespace game {

namespace {
using eg::CanvasItem;
using eg::Control;

Vector2 get_vec(const eg::Object* node, const char* property) {
    return node ? node->get(property).as_vector2() : Vector2();
}
void set_vec(eg::Object* node, const char* property, Vector2 value) {
    if (node) node->set(property, Variant(value));
}
Vector2 size_of(const eg::Object* control) { return get_vec(control, "size"); }
Vector2 position_of(const eg::Object* node) { return get_vec(node, "position"); }

// The size of a sprite's texture; zero without one.
Vector2 texture_size_of(const eg::Object* sprite) {
    if (!sprite) return {};
    auto texture = std::dynamic_pointer_cast<eg::Texture2D>(sprite->get("texture").as_resource());
    return texture ? texture->get_size() : Vector2();
}

// Applies a computed size unless it is the zero vector, which is reported instead.
bool apply_size(eg::Object* control, Vector2 size) {
    if (size == Vector2()) {
        eg::log_warning("scaled_size error: " + Variant(size).to_string());
        return false;
    }
    set_vec(control, "size", size);
    return true;
}
}  // namespace

// --- Scale factors ---

float GameMaster::get_viewport_scale_factor(float vector_size_x, float adjust_scale) const {
    if (vector_size_x == 0.0f) return 0.0f;  // a node of no width: no scale rather than infinity
    return (viewport_size.x / vector_size_x) * adjust_scale;
}

float GameMaster::viewport_scale_factor(CanvasItem* node, float vector_size_x, float adjust_scale) {
    float f = get_viewport_scale_factor(vector_size_x, adjust_scale);
    set_vec(node, "scale", Vector2(f, f));
    return f;
}

Vector2 GameMaster::viewport_adjusted_scale_factor(CanvasItem* node, float vector_size_x, float adjust_scale, bool add,
                                                   float v_space, float h_space) {
    float f = get_viewport_scale_factor(vector_size_x, adjust_scale);
    Vector2 scale = add ? Vector2(f + f * h_space, f + f * v_space) : Vector2(f - f * h_space, f - f * v_space);
    set_vec(node, "scale", scale);
    return scale;
}

// --- Sizes ---

Vector2 GameMaster::get_viewport_scaled_size(Vector2 vector_size, float scaling_factor, float h_space, float v_space,
                                             bool divide_scale) const {
    float hs = viewport_size.x * h_space;
    float vs = viewport_size.y * v_space;
    float w = vector_size.x, h = vector_size.y, f = scaling_factor;
    if (divide_scale) {
        if (f == 0.0f) return {};  // nothing sensible to divide by; reported by the caller
        return {(w - hs) / f, h / f + vs};
    }
    return {(w - hs) * f, h * f + vs};
}

Vector2 GameMaster::viewport_scaled_size(Control* control, Vector2 vector_size, float scaling_factor, float h_space,
                                         float v_space, bool divide_scale) {
    Vector2 size = get_viewport_scaled_size(vector_size, scaling_factor, h_space, v_space, divide_scale);
    apply_size(static_cast<eg::Object*>(control), size);
    return size;
}

Vector2 GameMaster::viewport_scaled_square_size(Control* control, Vector2 vector_size, float scaling_factor,
                                                float h_space, float v_space, bool divide_scale) {
    float hs = viewport_size.x * h_space;
    float vs = viewport_size.y * v_space;
    float w = vector_size.x, f = scaling_factor;
    Vector2 size;
    if (divide_scale) size = f == 0.0f ? Vector2() : Vector2((w - hs) / f, w / f + vs);
    else size = Vector2((w - hs) * f, w * f + vs);
    apply_size(static_cast<eg::Object*>(control), size);
    return size;
}

Vector2 GameMaster::viewport_node_adjusted_scaled_size(Control* control, Vector2 vector_size, float scaling_factor,
                                                       float h_space, float v_space, bool divide_scale, bool add) {
    float w = vector_size.x, h = vector_size.y, f = scaling_factor;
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
    apply_size(static_cast<eg::Object*>(control), size);
    return size;
}

void GameMaster::viewport_scale_node(Control* control, float adjust_scale, bool divide_scale, float v_space, float h_space) {
    auto* object = static_cast<eg::Object*>(control);
    Vector2 size = size_of(object);
    float f = viewport_scale_factor(static_cast<CanvasItem*>(control), size.x, adjust_scale);
    viewport_scaled_size(control, size, f, h_space, v_space, divide_scale);
}

// --- Positions ---

float GameMaster::viewport_y_position_control(Control* adjacent, bool adjacent_multiple, float position_multiple) const {
    auto* object = static_cast<eg::Object*>(adjacent);
    if (adjacent_multiple) return position_of(object).y * position_multiple;
    return position_of(object).y + size_of(object).y;
}

float GameMaster::viewport_h_absolute_position(float scaled_size_x, bool left_sided, float x_spacing) const {
    float W = viewport_size.x;
    return left_sided ? W * x_spacing : W - (W * x_spacing + scaled_size_x / 2.0f);
}

void GameMaster::viewport_absolute_position(CanvasItem* node, float y_spacing, float x_spacing, bool left_sided) {
    float W = viewport_size.x, H = viewport_size.y;
    if (left_sided) {
        set_vec(node, "position", Vector2(W * x_spacing, H * y_spacing));
        return;
    }
    float width = node && node->has_property("size") ? size_of(node).x : texture_size_of(node).x;
    float x = W - (W * x_spacing + width / 2.0f);
    float y = H * y_spacing - (H * y_spacing) / 2.0f;
    set_vec(node, "position", Vector2(x, y));
}

void GameMaster::viewport_center_position(Control* control, float scaled_size, float scaling_factor, float adjusted_position_y) {
    set_vec(static_cast<eg::Object*>(control), "position",
            Vector2(viewport_center.x - scaled_size * scaling_factor / 2.0f, adjusted_position_y));
}

void GameMaster::viewport_center_sprite_position(CanvasItem* node, float adjusted_position_y) {
    set_vec(node, "position", Vector2(viewport_center.x, adjusted_position_y));
}

float GameMaster::viewport_y_adjacent_sprite_position(eg::Sprite2D* sprite, Control* adjacent, bool above) const {
    auto* s = static_cast<eg::Object*>(sprite);
    auto* a = static_cast<eg::Object*>(adjacent);
    float T = texture_size_of(s).y * get_vec(s, "scale").y;
    if (T == 0.0f) return position_of(a).y + size_of(a).y;
    float H = viewport_size.y;
    float k = H / T;
    float top = position_of(a).y, height = size_of(a).y, bottom = top + height;
    return above ? bottom - (top - height) / k : bottom + (H - bottom) / k;
}

// --- Placements of controls ---

// The common first step: f from the control's own width, which also sets its scale.
#define EG_LAYOUT_START(control, adjust_scale)                                          \
    auto* object = static_cast<eg::Object*>(control);                              \
    if (!object) return;                                                                \
    Vector2 own_size = size_of(object);                                                 \
    float f = viewport_scale_factor(static_cast<CanvasItem*>(control), own_size.x, adjust_scale)

void GameMaster::set_header_responsiveness(Control* control, float adjust_scale, float top_viewport_percentage,
                                           float h_space, float v_space) {
    EG_LAYOUT_START(control, adjust_scale);
    Vector2 size = viewport_scaled_size(control, own_size, f, h_space, v_space, false);
    viewport_center_position(control, size.x, f, viewport_size.y * top_viewport_percentage);
}

void GameMaster::set_adjacent_responsiveness(Control* control, Control* adjacent, float adjust_scale, bool divide_scale,
                                             float v_space, float h_space) {
    EG_LAYOUT_START(control, adjust_scale);
    Vector2 size = viewport_scaled_size(control, own_size, f, h_space, v_space, divide_scale);
    viewport_center_position(control, size.x, f, viewport_y_position_control(adjacent));
}

void GameMaster::set_square_adjacent_responsiveness(Control* control, Control* adjacent, float adjust_scale,
                                                    bool divide_scale, float v_space, float h_space) {
    EG_LAYOUT_START(control, adjust_scale);
    Vector2 size = viewport_scaled_square_size(control, own_size, f, h_space, v_space, divide_scale);
    viewport_center_position(control, size.x, f, viewport_y_position_control(adjacent));
}

void GameMaster::set_position_responsiveness(Control* control, Control* adjacent, float adjust_scale,
                                             float position_multiple, bool divide_scale, float v_space, float h_space) {
    EG_LAYOUT_START(control, adjust_scale);
    Vector2 size = viewport_scaled_size(control, own_size, f, h_space, v_space, divide_scale);
    viewport_center_position(control, size.x, f, viewport_y_position_control(adjacent, true, position_multiple));
}

void GameMaster::set_adjusted_adjacent_responsiveness(Control* control, Control* adjacent, float adjust_scale,
                                                      bool divide_scale, bool add, float v_space, float h_space) {
    EG_LAYOUT_START(control, adjust_scale);
    Vector2 size = viewport_node_adjusted_scaled_size(control, own_size, f, h_space, v_space, divide_scale, add);
    viewport_center_position(control, size.x, f, viewport_y_position_control(adjacent));
}

void GameMaster::set_aligned_adjacent_responsiveness(Control* control, Control* adjacent, float adjust_scale,
                                                     bool divide_scale, float v_space, float h_space) {
    EG_LAYOUT_START(control, adjust_scale);
    Vector2 size = viewport_scaled_size(control, own_size, f, 0.0f, 0.0f, divide_scale);
    float y = viewport_y_position_control(adjacent, true, v_space);
    float x = viewport_size.x - (viewport_size.x * h_space + size.x / 2.0f);
    set_vec(object, "position", Vector2(x, y));
}

void GameMaster::set_absolute_responsiveness(Control* control, float adjust_scale, bool divide_scale, float v_space,
                                             float h_space, bool left_sided) {
    EG_LAYOUT_START(control, adjust_scale);
    viewport_scaled_size(control, own_size, f, 0.0f, 0.0f, divide_scale);
    viewport_absolute_position(static_cast<CanvasItem*>(control), v_space, h_space, left_sided);
}

void GameMaster::set_portrait_control_responsiveness(Control* control, Control* adjacent, float adjust_scale,
                                                     float h_space, float v_space, bool divide_scale, bool by_adjacent,
                                                     float position_multiple) {
    EG_LAYOUT_START(control, adjust_scale);
    Vector2 size = get_viewport_scaled_size(own_size, f, h_space, v_space, divide_scale);
    if (!apply_size(object, size)) return;
    float y = by_adjacent ? viewport_y_position_control(adjacent) : viewport_y_position_control(adjacent, true, position_multiple);
    viewport_center_position(control, size.x, f, y);
}

#undef EG_LAYOUT_START

void GameMaster::set_overlap_responsiveness(Control* popup_node, Control* top_node, Control* bottom_node) {
    auto* popup = static_cast<eg::Object*>(popup_node);
    if (!popup) return;
    float H = viewport_size.y;
    float b = position_of(static_cast<eg::Object*>(bottom_node)).y;
    set_vec(popup, "size", Vector2(viewport_size.x, b - (H - b) / 2.0f));
    set_vec(popup, "position", Vector2(position_of(popup).x, position_of(static_cast<eg::Object*>(top_node)).y));
}

// --- Placements of sprites ---

void GameMaster::set_scale_size_sprite_responsivesness(eg::Sprite2D* sprite, float adjust_scale) {
    auto* s = static_cast<CanvasItem*>(sprite);
    viewport_scale_factor(s, texture_size_of(s).x, adjust_scale);
}

void GameMaster::set_absolute_sprite_responsiveness(eg::Sprite2D* sprite, float adjust_scale, float v_space, float h_space) {
    auto* s = static_cast<CanvasItem*>(sprite);
    viewport_scale_factor(s, texture_size_of(s).x, adjust_scale);
    set_vec(s, "position", Vector2(viewport_size.x * h_space, viewport_size.y * v_space));
}

void GameMaster::set_adjusted_adjacent_sprite_responsiveness(eg::Sprite2D* sprite, Control* adjacent, float adjust_scale,
                                                             bool add, float v_space, float h_space, bool above) {
    auto* s = static_cast<CanvasItem*>(sprite);
    viewport_adjusted_scale_factor(s, texture_size_of(s).x, adjust_scale, add, v_space, h_space);
    float y = viewport_y_adjacent_sprite_position(sprite, adjacent, above);
    set_vec(s, "position", Vector2(viewport_center.x, y));
}

}  // namespace game
