/*
 * Keeps the layer and mask bits of a collision object, turns its shape children into world-space
 * primitives and ties its tree membership to the physics server. Entering the tree hands the
 * object to PhysicsServer2D and leaving takes it out again; in between, the server calls
 * collect_world_shapes() for obstacles, area overlaps and picking. Layers are numbered 1 to 32
 * towards callers and stored as bits 0 to 31.
 */
#include "engine/physics/collision_object_2d.hpp"

#include <string>

#include "engine/core/class_db.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/physics/collision_shape_2d.hpp"
#include "engine/physics/physics_server_2d.hpp"
#include "engine/physics/static_body_2d.hpp"

namespace eg {

EG_REGISTER_CLASS(CollisionObject2D) {
    b.property("collision_layer", &CollisionObject2D::get_collision_layer, &CollisionObject2D::set_collision_layer);
    b.property("collision_mask", &CollisionObject2D::get_collision_mask, &CollisionObject2D::set_collision_mask);
    b.property("input_pickable", &CollisionObject2D::is_pickable, &CollisionObject2D::set_pickable);
    b.method("get_collision_layer_value", &CollisionObject2D::get_collision_layer_value);
    b.method("set_collision_layer_value", &CollisionObject2D::set_collision_layer_value);
    b.method("get_collision_mask_value", &CollisionObject2D::get_collision_mask_value);
    b.method("set_collision_mask_value", &CollisionObject2D::set_collision_mask_value);
    b.signal("input_event").signal("mouse_entered").signal("mouse_exited");
}

EG_REGISTER_CLASS(StaticBody2D) {}

namespace {
// Logs the failing method's name, so a bad number from a script can be traced to its call.
bool valid_layer(int layer_number, const char* what) {
    if (layer_number >= 1 && layer_number <= 32) return true;
    log_error(std::string(what) + ": layer number " + std::to_string(layer_number) + " is outside 1 to 32.");
    return false;
}

void set_bit(uint32_t& bits, int layer_number, bool value) {
    // Layer 1 is bit 0 and layer 32 is bit 31. The unsigned 1u keeps the shift by 31 well defined.
    const uint32_t bit = 1u << (layer_number - 1);
    bits = value ? (bits | bit) : (bits & ~bit);
}
}  // namespace

// Answers false without logging for a number outside 1 to 32, and that test also keeps the shift
// in range. With bits 5 and layer 3, 5 >> 2 is 1, so the layer is set.
bool layer_bit(uint32_t bits, int layer_number) {
    return layer_number >= 1 && layer_number <= 32 && (bits >> (layer_number - 1)) & 1u;
}

bool CollisionObject2D::get_collision_layer_value(int layer_number) const {
    return valid_layer(layer_number, "get_collision_layer_value") && layer_bit(collision_layer_, layer_number);
}

// A number out of range is logged and leaves the bits as they were.
void CollisionObject2D::set_collision_layer_value(int layer_number, bool value) {
    if (valid_layer(layer_number, "set_collision_layer_value")) set_bit(collision_layer_, layer_number, value);
}

bool CollisionObject2D::get_collision_mask_value(int layer_number) const {
    return valid_layer(layer_number, "get_collision_mask_value") && layer_bit(collision_mask_, layer_number);
}

void CollisionObject2D::set_collision_mask_value(int layer_number, bool value) {
    if (valid_layer(layer_number, "set_collision_mask_value")) set_bit(collision_mask_, layer_number, value);
}

std::vector<CollisionShape2D*> CollisionObject2D::get_shape_nodes() const {
    std::vector<CollisionShape2D*> out;
    for (int i = 0; i < get_child_count(); ++i)
        if (auto* s = dynamic_cast<CollisionShape2D*>(get_child(i))) out.push_back(s);
    return out;
}

// Appends to out without clearing it; callers that reuse a vector clear it first.
void CollisionObject2D::collect_world_shapes(std::vector<PlacedShape>& out) const {
    const Transform2D own = get_global_transform();
    int index = 0;
    for (int i = 0; i < get_child_count(); ++i) {
        auto* s = dynamic_cast<CollisionShape2D*>(get_child(i));
        if (!s) continue;
        if (!s->is_disabled() && s->get_shape()) {
            // A top-level shape ignores its parent's placement, so its own transform is already
            // the world one.
            const Transform2D xform = s->is_set_as_top_level() ? s->get_transform() : own * s->get_transform();
            out.push_back(PlacedShape{s->get_shape()->make_primitive(xform), index});
        }
        // Disabled and empty shapes still use up an index, which keeps it equal to the position in
        // get_shape_nodes(). With three shape children and the second disabled, the indices given
        // are 0 and 2.
        ++index;
    }
}

PhysicsServer2D* CollisionObject2D::get_physics_server() const { return PhysicsServer2D::of(get_tree()); }

void CollisionObject2D::on_enter_tree() {
    Node2D::on_enter_tree();
    if (PhysicsServer2D* server = get_physics_server()) server->add_object(*this);
}

void CollisionObject2D::on_exit_tree() {
    // The server is reached through get_tree(), so it is told before the base class handles the
    // exit, the reverse of the order on entry.
    if (PhysicsServer2D* server = get_physics_server()) server->remove_object(*this);
    Node2D::on_exit_tree();
}

}  // namespace eg
