/*
 * Remembers which bodies and areas overlap an area and turns changes of that set into signals. A
 * caller hands apply_overlaps the complete current lists; they are compared with the stored ones,
 * stored, and then the differences are emitted. An object that goes away in between is taken out
 * through object_leaving, and clear_overlaps forgets everything without a signal. The queries read
 * the stored lists, so they answer as of the last such update.
 */
#include "engine/physics/area_2d.hpp"

#include <algorithm>

#include "engine/core/class_db.hpp"

namespace eg {

EG_REGISTER_CLASS(Area2D) {
    b.property("monitoring", &Area2D::is_monitoring, &Area2D::set_monitoring);
    b.property("monitorable", &Area2D::is_monitorable, &Area2D::set_monitorable);
    b.method("has_overlapping_bodies", &Area2D::has_overlapping_bodies);
    b.signal("body_entered").signal("body_exited").signal("area_entered").signal("area_exited");
}

namespace {
using Handles = std::vector<WeakHandle<CollisionObject2D>>;

bool holds(const Handles& set, const CollisionObject2D* object) {
    return std::any_of(set.begin(), set.end(), [&](const auto& h) { return h.get() == object; });
}

std::vector<Node*> alive(const Handles& set) {
    std::vector<Node*> out;
    for (const auto& h : set)
        if (h) out.push_back(h.get());
    return out;
}

// Replaces `set` by `now`; fills the handles that left and those that came.
void diff(Handles& set, const std::vector<CollisionObject2D*>& now, Handles& left, Handles& came) {
    // With `set` {A, B} and `now` {B, C}, `left` gets A and `came` gets C. A handle whose object
    // is gone is skipped, so a freed object gets no exit report from here.
    for (const auto& h : set)
        if (h && std::find(now.begin(), now.end(), h.get()) == now.end()) left.push_back(h);
    // Must run before the clear below, since it compares with the old set.
    for (CollisionObject2D* o : now)
        if (!holds(set, o)) came.emplace_back(o);
    set.clear();
    for (CollisionObject2D* o : now) set.emplace_back(o);
}
}  // namespace

Area2D::Area2D() { set_pickable(true); }

std::vector<Node*> Area2D::get_overlapping_bodies() const { return alive(bodies_); }

std::vector<Node*> Area2D::get_overlapping_areas() const { return alive(areas_); }

bool Area2D::overlaps_body(const Node& body) const {
    return std::any_of(bodies_.begin(), bodies_.end(), [&](const auto& h) { return h && h.get() == &body; });
}

// Both lists are replaced before the first signal, so a handler that asks for overlaps sees the
// new state, even during the exit reports. Exits go out before entries.
void Area2D::apply_overlaps(const std::vector<CollisionObject2D*>& bodies, const std::vector<CollisionObject2D*>& areas) {
    Handles bodies_left, bodies_came, areas_left, areas_came;
    diff(bodies_, bodies, bodies_left, bodies_came);
    diff(areas_, areas, areas_left, areas_came);
    // Handlers may free this area or the others: check both before every report.
    WeakHandle<Area2D> self(this);
    auto report = [&](Signal<Node*>& signal, const Handles& list) {
        for (const auto& h : list) {
            if (!self) return;
            if (CollisionObject2D* o = h.get()) signal.emit(o);
        }
    };
    report(body_exited, bodies_left);
    report(area_exited, areas_left);
    report(body_entered, bodies_came);
    report(area_entered, areas_came);
}

// The object is dropped before its signal, so handlers no longer find it here, and the next
// apply_overlaps does not report the same exit again. An object in neither list causes no signal.
void Area2D::object_leaving(CollisionObject2D& object) {
    auto drop = [&](Handles& set) {
        auto it = std::find_if(set.begin(), set.end(), [&](const auto& h) { return h.get() == &object; });
        if (it == set.end()) return false;
        set.erase(it);
        return true;
    };
    if (drop(bodies_)) body_exited.emit(&object);
    else if (drop(areas_)) area_exited.emit(&object);
}

void Area2D::clear_overlaps() {
    bodies_.clear();
    areas_.clear();
}

}  // namespace eg
