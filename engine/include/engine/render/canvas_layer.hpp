// A layer of 2D drawing in screen space: its canvas items draw above (or below, by `layer`)
// the world and ignore the camera. The world itself is layer 0.
#pragma once

#include "engine/core/math.hpp"
#include "engine/core/node.hpp"
#include "engine/core/signal.hpp"

namespace eg {

class CanvasLayer : public Node {
    EG_CLASS(CanvasLayer, Node)
public:
    // Order among layers: higher draws later (on top); the world is 0. Default 1.
    int get_layer() const { return layer_; }
    void set_layer(int layer) { layer_ = layer; }
    // Shown or hidden with everything on it.
    bool is_visible() const { return visible_; }
    void set_visible(bool visible);
    void show() { set_visible(true); }
    void hide() { set_visible(false); }
    // Placement of the layer on the screen, in pixels, radians and factors.
    Vector2 get_offset() const { return offset_; }
    void set_offset(Vector2 offset) { offset_ = offset; }
    float get_rotation() const { return rotation_; }
    void set_rotation(float radians) { rotation_ = radians; }
    Vector2 get_scale() const { return scale_; }
    void set_scale(Vector2 scale) { scale_ = scale; }
    // True: the layer moves with the camera like the world does (default false).
    bool is_following_viewport() const { return follow_viewport_; }
    void set_follow_viewport(bool follow) { follow_viewport_ = follow; }
    // Layer to screen: offset, rotation and scale.
    Transform2D get_transform() const { return Transform2D::from_parts(offset_, rotation_, scale_); }

    Signal<> visibility_changed{this, "visibility_changed"};

private:
    int layer_ = 1;
    bool visible_ = true;
    Vector2 offset_;
    float rotation_ = 0.0f;
    Vector2 scale_{1.0f, 1.0f};
    bool follow_viewport_ = false;
};

}  // namespace eg
