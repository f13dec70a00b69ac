// Pointer picking: mouse and touch events delivered to the pickable objects under them, the
// last stage of input dispatch.
#include <algorithm>

#include "engine/core/scene_tree.hpp"
#include "engine/input/input_event_mouse.hpp"
#include "engine/input/input_event_touch.hpp"
#include "engine/physics/collision_object_2d.hpp"
#include "engine/physics/physics_server_2d.hpp"
#include "engine/render/viewport.hpp"

namespace eg {
namespace {
// The screen position of a pointer event; false for other events.
bool pointer_position(const InputEvent& event, Vector2& out) {
    if (auto* m = dynamic_cast<const InputEventMouse*>(&event)) {
        out = m->position;
        return true;
    }
    if (auto* t = dynamic_cast<const InputEventScreenTouch*>(&event)) {
        out = t->position;
        return true;
    }
    if (auto* d = dynamic_cast<const InputEventScreenDrag*>(&event)) {
        out = d->position;
        return true;
    }
    return false;
}
}  // namespace

void PhysicsServer2D::pick(const Ref<InputEvent>& event) {
    Vector2 at;
    if (!tree_ || !tree_root_ || !event || !pointer_position(*event, at)) return;
    Viewport* viewport = tree_->get_service<Viewport>();
    std::vector<PointHit> hits = pickable_objects_at(at);

    std::vector<WeakHandle<CollisionObject2D>> targets;
    for (const PointHit& h : hits) targets.emplace_back(h.object);

    // Hover first, for mouse motion: leaving objects hear of it before entered ones.
    if (dynamic_cast<const InputEventMouse*>(event.get())) {
        std::vector<WeakHandle<CollisionObject2D>> left, came;
        for (const auto& h : hovered_)
            if (h && std::none_of(targets.begin(), targets.end(), [&](const auto& t) { return t.get() == h.get(); }))
                left.push_back(h);
        for (const auto& t : targets)
            if (std::none_of(hovered_.begin(), hovered_.end(), [&](const auto& h) { return h.get() == t.get(); }))
                came.push_back(t);
        hovered_ = targets;
        for (const auto& h : left)
            if (CollisionObject2D* o = h.get()) o->mouse_exited.emit();
        for (const auto& h : came)
            if (CollisionObject2D* o = h.get()) o->mouse_entered.emit();
    }

    for (size_t i = 0; i < targets.size(); ++i) {
        if (tree_->is_input_handled()) break;
        if (CollisionObject2D* o = targets[i].get()) o->input_event.emit(viewport, event, hits[i].shape_index);
    }
}

}  // namespace eg
