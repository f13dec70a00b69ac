// Events made local to a node: each class copies itself whole and maps only its own positions,
// so a field added to an event travels to the node without anyone listing it again.
#include <memory>

#include "engine/input/input_event.hpp"
#include "engine/input/input_event_mouse.hpp"
#include "engine/input/input_event_touch.hpp"

namespace eg {

Ref<InputEvent> InputEvent::xformed_by(const Transform2D& /*to_local*/) const { return nullptr; }

void InputEventMouse::localize_into(InputEventMouse& local, const Transform2D& to_local) const {
    local.position = to_local.xform(position);
    local.global_position = position;
}

Ref<InputEvent> InputEventMouseButton::xformed_by(const Transform2D& to_local) const {
    auto local = std::make_shared<InputEventMouseButton>(*this);
    localize_into(*local, to_local);
    return local;
}

Ref<InputEvent> InputEventMouseMotion::xformed_by(const Transform2D& to_local) const {
    auto local = std::make_shared<InputEventMouseMotion>(*this);
    localize_into(*local, to_local);
    local->relative = to_local.basis_xform(relative);
    local->velocity = to_local.basis_xform(velocity);
    return local;
}

Ref<InputEvent> InputEventScreenTouch::xformed_by(const Transform2D& to_local) const {
    auto local = std::make_shared<InputEventScreenTouch>(*this);
    local->position = to_local.xform(position);
    return local;
}

Ref<InputEvent> InputEventScreenDrag::xformed_by(const Transform2D& to_local) const {
    auto local = std::make_shared<InputEventScreenDrag>(*this);
    local->position = to_local.xform(position);
    local->relative = to_local.basis_xform(relative);
    local->velocity = to_local.basis_xform(velocity);
    return local;
}

}  // namespace eg
