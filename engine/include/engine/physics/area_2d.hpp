// A region that reports bodies and other areas coming into and leaving its shapes, once per
// entry, during the physics step. It does not stop anything. While it cannot process (the
// tree is paused and it is pausable) it stands still and reports nothing.
#pragma once

#include <vector>

#include "engine/core/handle.hpp"
#include "engine/physics/collision_object_2d.hpp"

namespace eg {

class Area2D : public CollisionObject2D {
    EG_CLASS(Area2D, CollisionObject2D)
public:
    // Pickable by default, unlike bodies.
    Area2D();

    // Areas detect; they never stop bodies.
    Kind get_collision_kind() const override { return Kind::Area; }

    // True (default): the area looks for bodies and areas. Switched off, everything inside is
    // reported as leaving at the next physics step.
    bool is_monitoring() const { return monitoring_; }
    void set_monitoring(bool monitoring) { monitoring_ = monitoring; }
    // True (default): other areas can see this one.
    bool is_monitorable() const { return monitorable_; }
    void set_monitorable(bool monitorable) { monitorable_ = monitorable; }

    // Bodies and areas inside at the last physics step; the pointers are valid until the tree
    // next changes.
    std::vector<Node*> get_overlapping_bodies() const;
    std::vector<Node*> get_overlapping_areas() const;
    // True when any body was inside at the last physics step.
    bool has_overlapping_bodies() const { return !get_overlapping_bodies().empty(); }
    // True when `body` was inside at the last physics step.
    bool overlaps_body(const Node& body) const;

    Signal<Node*> body_entered{this, "body_entered"};
    Signal<Node*> body_exited{this, "body_exited"};
    Signal<Node*> area_entered{this, "area_entered"};
    Signal<Node*> area_exited{this, "area_exited"};

    // Internal, for the physics server: replaces the sets found this step and reports the
    // differences (exits first, then entries).
    void apply_overlaps(const std::vector<CollisionObject2D*>& bodies, const std::vector<CollisionObject2D*>& areas);
    // Internal: `object` leaves the tree while inside; reports its exit at once.
    void object_leaving(CollisionObject2D& object);
    // Internal: forgets everything inside without reporting (the area itself is leaving).
    void clear_overlaps();

private:
    bool monitoring_ = true;
    bool monitorable_ = true;
    std::vector<WeakHandle<CollisionObject2D>> bodies_;
    std::vector<WeakHandle<CollisionObject2D>> areas_;
};

}  // namespace eg
