// The base of bodies and areas: collision layers and masks, the CollisionShape2D children
// that give it its outline, pointer picking, and registration with the physics server while
// it is in the tree.
//
// Layers and masks are 32-bit sets (bit 0 is layer 1). A body stops at an object whose layer
// meets the body's mask; an area sees an object whose layer meets the area's mask.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/resource.hpp"
#include "engine/core/signal.hpp"
#include "engine/input/input_event.hpp"
#include "engine/physics/collision_geometry.hpp"
#include "engine/render/node_2d.hpp"
#include "engine/render/viewport.hpp"

namespace eg {

class CollisionShape2D;
class PhysicsServer2D;

// One enabled shape of an object, placed in the world.
struct PlacedShape {
    ShapePrimitive primitive;
    int shape_index = 0;  // position among the object's CollisionShape2D children
};

class CollisionObject2D : public Node2D {
    EG_CLASS(CollisionObject2D, Node2D)
public:
    enum class Kind { Static, Character, Area };

    // What the server treats this object as.
    virtual Kind get_collision_kind() const = 0;

    // --- Layers and masks ---

    // The layers this object is on (default layer 1 only).
    uint32_t get_collision_layer() const { return collision_layer_; }
    void set_collision_layer(uint32_t layer) { collision_layer_ = layer; }
    // The layers this object looks at (default layer 1 only).
    uint32_t get_collision_mask() const { return collision_mask_; }
    void set_collision_mask(uint32_t mask) { collision_mask_ = mask; }
    // One layer by its number, 1 to 32; other numbers are refused with an error (false).
    bool get_collision_layer_value(int layer_number) const;
    void set_collision_layer_value(int layer_number, bool value);
    bool get_collision_mask_value(int layer_number) const;
    void set_collision_mask_value(int layer_number, bool value);

    // --- Shapes ---

    // The CollisionShape2D children, in child order (disabled ones included); valid while
    // they stay attached.
    std::vector<CollisionShape2D*> get_shape_nodes() const;
    // Appends every enabled shape with a resource, placed in the world, to `out`.
    void collect_world_shapes(std::vector<PlacedShape>& out) const;

    // --- Picking ---

    // True: pointer events over this object's shapes arrive as input_event (default false for
    // bodies, true for areas).
    bool is_pickable() const { return pickable_; }
    void set_pickable(bool pickable) { pickable_ = pickable; }

    // A mouse or touch event whose position falls on shape `shape_idx`.
    Signal<Viewport*, Ref<InputEvent>, int> input_event{this, "input_event"};
    // The mouse pointer came over / left the object's shapes.
    Signal<> mouse_entered{this, "mouse_entered"};
    Signal<> mouse_exited{this, "mouse_exited"};

    // The server this object is registered with, or null outside a tree or without one.
    PhysicsServer2D* get_physics_server() const;

protected:
    void on_enter_tree() override;
    void on_exit_tree() override;

private:
    uint32_t collision_layer_ = 1;
    uint32_t collision_mask_ = 1;
    bool pickable_ = false;
};

// True when the bit of layer `layer_number` (1 to 32) is set in `bits`; false for other numbers.
bool layer_bit(uint32_t bits, int layer_number);

}  // namespace eg
