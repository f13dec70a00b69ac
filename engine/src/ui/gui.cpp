/*
 * Routes pointer input from the scene tree to controls: it picks the topmost control at a screen
 * point, hands it the event in local coordinates and bubbles the event up through its parents.
 * handle_input sorts events by type, a route function chooses the target from a capture or a fresh
 * pick, and deliver does the sending. A mouse press captures its target until the last held button
 * is up, and each touch index has a capture of its own. A captured control may be hidden or stop
 * processing meanwhile, so each route checks it with can_take_input first.
 */
#include "engine/ui/gui.hpp"

#include <tuple>

#include "engine/core/class_db.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/input/input_event_mouse.hpp"
#include "engine/input/input_event_touch.hpp"
#include "engine/render/canvas_layer.hpp"
#include "engine/scene/resource_loader.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/default_theme.hpp"

namespace eg {

namespace {

bool is_wheel(MouseButton b) {
    return b == MouseButton::WheelUp || b == MouseButton::WheelDown || b == MouseButton::WheelLeft ||
           b == MouseButton::WheelRight;
}

// The event with its positions in the local space `to_local` maps into; events without
// positions go as they are.
Ref<InputEvent> localized(const Ref<InputEvent>& event, const Transform2D& to_local) {
    Ref<InputEvent> local = event->xformed_by(to_local);
    return local ? local : event;
}

// The next control up from `control` that an event bubbles to: through canvas items that are
// not controls, stopping at a top-level control, a canvas layer or a plain node.
Control* bubble_parent(const Control& control) {
    if (control.is_set_as_top_level()) return nullptr;
    for (Node* n = control.get_parent(); n; n = n->get_parent()) {
        if (auto* c = object_cast<Control>(n)) return c;
        if (!object_cast<CanvasItem>(n)) return nullptr;
    }
    return nullptr;
}

// Draw order key: canvas layer, effective z, then tree order.
using DrawKey = std::tuple<int, int, int>;

// Walks the tree in order and keeps the control with the greatest DrawKey at `point`. Layer is
// compared first, then z, then order: (0, 1, 2) beats (0, 0, 5) although it was visited earlier.
struct Picker {
    Vector2 point;
    int order = 0;
    Control* best = nullptr;
    DrawKey best_key{};

    void walk(const Node& node, int layer, const std::optional<Rect2>& clip) {
        for (Node* child : node.get_children()) {
            if (auto* canvas_layer = object_cast<CanvasLayer>(child)) {
                // Items below a canvas layer start without a clip, whatever clips surround the
                // layer, and a hidden layer is skipped whole.
                if (canvas_layer->is_visible()) walk(*child, canvas_layer->get_layer(), std::nullopt);
                continue;
            }
            auto* item = object_cast<CanvasItem>(child);
            if (!item) {
                walk(*child, layer, std::nullopt);  // a plain node starts new chains, unclipped
                continue;
            }
            if (!item->is_visible()) continue;  // a hidden item hides everything below it
            // Counted before the children are visited, so at equal layer and z a child beats its
            // parent and a later sibling beats an earlier one.
            ++order;
            if (auto* control = object_cast<Control>(item)) consider(*control, layer, clip);
            std::optional<Rect2> child_clip = clip;
            if (std::optional<Rect2> own = item->get_children_clip_rect()) {
                const Transform2D t = item->get_global_transform_with_canvas();
                // All four corners are mapped, because under rotation any of them may be the
                // outermost. The result is the upright box around them, so for a rotated item it
                // is larger than the item's real clip area.
                const Vector2 a = t.xform(own->position), b = t.xform(own->end());
                const Vector2 c = t.xform(Vector2(own->position.x, own->end().y)), d = t.xform(Vector2(own->end().x, own->position.y));
                const Vector2 lo(std::min({a.x, b.x, c.x, d.x}), std::min({a.y, b.y, c.y, d.y}));
                const Vector2 hi(std::max({a.x, b.x, c.x, d.x}), std::max({a.y, b.y, c.y, d.y}));
                Rect2 screen(lo, hi - lo);
                // Nested clips intersect: a point must lie inside each clipping ancestor's box to
                // reach the control.
                child_clip = clip ? clip->intersection(screen) : screen;
            }
            walk(*child, layer, child_clip);
        }
    }

    void consider(Control& control, int layer, const std::optional<Rect2>& clip) {
        // An ignoring control is only dropped as a candidate; walk still goes on to its children.
        if (control.get_mouse_filter() == MouseFilter::Ignore || !control.can_process()) return;
        if (clip && !clip->has_point(point)) return;
        if (!control.has_point(control.screen_to_local(point))) return;
        const DrawKey key{layer, control.get_effective_z_index(), order};
        if (!best || key > best_key) {
            best = &control;
            best_key = key;
        }
    }
};

}  // namespace

Gui::Gui(SceneTree& tree, Ref<Theme> default_theme) : tree_(tree) {
    // Without a theme the built-in one is made from the loader's root path, or from an empty path
    // when there is no loader.
    if (!default_theme) {
        const ResourceLoader* loader = tree.get_service<ResourceLoader>();
        default_theme = make_default_theme(loader ? loader->root() : std::string());
    }
    default_theme_ = std::move(default_theme);
    tree_.set_service<Gui>(this);
    tree_.set_gui_input_stage([this](const Ref<InputEvent>& event) { handle_input(event); });
}

Gui::~Gui() {
    // The stage callback holds a raw `this`, so it must be cleared before the object goes away.
    tree_.set_gui_input_stage({});
    tree_.set_service<Gui>(nullptr);
}

void Gui::set_default_theme(Ref<Theme> theme) {
    default_theme_ = theme ? std::move(theme) : std::make_shared<Theme>();
    // Controls keep the items they measure with; they look them up again.
    Control::propagate_theme_changed_below(tree_.get_root());
}

Control* Gui::get_touch_capture(int index) const {
    auto it = touch_capture_.find(index);
    return it == touch_capture_.end() ? nullptr : it->second.get();
}

bool Gui::can_take_input(const Control* control) {
    return control && control->is_visible_in_tree() && control->can_process();
}

Control* Gui::find_control_at(Vector2 screen_point) const {
    Picker picker;
    picker.point = screen_point;
    picker.walk(tree_.get_root(), 0, std::nullopt);
    return picker.best;
}

// True when the topmost control at the point is `control` itself or one below it, so anything else
// drawn over it there makes this false.
bool Gui::reaches(const Control& control, Vector2 screen_point) const {
    if (!can_take_input(&control) || control.get_mouse_filter() == MouseFilter::Ignore) return false;
    const Control* found = find_control_at(screen_point);
    return found && (found == &control || control.is_ancestor_of(*found));
}

void Gui::handle_input(const Ref<InputEvent>& event) {
    if (!event) return;
    if (dynamic_cast<const InputEventMouseButton*>(event.get()))
        route_mouse_button(event);
    else if (dynamic_cast<const InputEventMouseMotion*>(event.get()))
        route_mouse_motion(event);
    else if (dynamic_cast<const InputEventScreenTouch*>(event.get()))
        route_touch(event);
    else if (dynamic_cast<const InputEventScreenDrag*>(event.get()))
        route_drag(event);
}

void Gui::route_mouse_button(const Ref<InputEvent>& event) {
    const auto& mb = static_cast<const InputEventMouseButton&>(*event);
    const bool wheel = is_wheel(mb.button_index);
    Control* target = mouse_capture_.get();
    // Covers both no capture and one that can no longer take input. The button mask is cleared
    // with the capture, or old bits would keep the next capture alive.
    if (!can_take_input(target)) {
        mouse_capture_.reset();
        capture_buttons_ = 0;
        target = find_control_at(mb.position);
    }
    // The first button down sets the capture and later ones only add their bit. With left and
    // right down, releasing left leaves the right bit, so the capture holds until right is up too.
    // Wheel steps have no part in this.
    if (mb.pressed && !wheel) {
        if (!mouse_capture_ && target) mouse_capture_ = target;
        if (mouse_capture_) capture_buttons_ |= mouse_button_mask(mb.button_index);
    }
    if (target) deliver(target, event, target == mouse_capture_.get());
    if (!mb.pressed && !wheel && mouse_capture_) {
        capture_buttons_ &= ~mouse_button_mask(mb.button_index);
        if (capture_buttons_ == 0) {
            mouse_capture_.reset();
            // Hover was limited to the captured control until now, so it is picked afresh where
            // the pointer ended up.
            update_hover(find_control_at(mb.position));
        }
    }
}

void Gui::route_mouse_motion(const Ref<InputEvent>& event) {
    const auto& mm = static_cast<const InputEventMouseMotion&>(*event);
    Control* captured = mouse_capture_.get();
    if (captured && !can_take_input(captured)) {
        mouse_capture_.reset();
        capture_buttons_ = 0;
        captured = nullptr;
    }
    if (captured) {
        // During a capture no other control can become hovered; the captured one loses its hover
        // when the pointer leaves it and regains it on return.
        update_hover(captured->has_point(captured->screen_to_local(mm.position)) ? captured : nullptr);
        deliver(captured, event, true);
        return;
    }
    Control* over = find_control_at(mm.position);
    update_hover(over);
    if (over) deliver(over, event);
}

void Gui::route_touch(const Ref<InputEvent>& event) {
    const auto& st = static_cast<const InputEventScreenTouch&>(*event);
    if (st.pressed) {
        Control* target = find_control_at(st.position);
        // A press replaces or clears what its index held, so a capture left from an earlier touch
        // does not carry over.
        if (target)
            touch_capture_[st.index] = target;
        else
            touch_capture_.erase(st.index);
        if (target) deliver(target, event);
        return;
    }
    Control* target = get_touch_capture(st.index);
    // The capture ends before delivery, so the index is already free while the control handles the
    // release.
    touch_capture_.erase(st.index);
    const bool captured = can_take_input(target);
    if (!captured) target = find_control_at(st.position);
    if (target) deliver(target, event, captured);
}

void Gui::route_drag(const Ref<InputEvent>& event) {
    const auto& sd = static_cast<const InputEventScreenDrag&>(*event);
    Control* target = get_touch_capture(sd.index);
    const bool captured = can_take_input(target);
    // The stored capture is left in place here, so a control that can take input again gets the
    // later drags of its touch.
    if (!captured) target = find_control_at(sd.position);
    if (target) deliver(target, event, captured);
}

void Gui::update_hover(Control* over) {
    Control* old = hovered_.get();
    if (old == over) return;
    // Stored before the controls are told, so code run by set_hovered already finds the new state.
    hovered_ = over;
    if (old) old->set_hovered(false);
    if (over) over->set_hovered(true);
}

void Gui::deliver(Control* target, const Ref<InputEvent>& event, bool captured) {
    // A wheel step goes on past `stop` controls until one accepts it, so that a scroll
    // container scrolls under the buttons it holds; it still counts as consumed.
    const auto* mb = dynamic_cast<const InputEventMouseButton*>(event.get());
    const bool wheel = mb && is_wheel(mb->button_index);
    bool stopped = false;
    WeakHandle<Control> current(target);
    while (Control* control = current.get()) {
        // The parent is looked up before delivery, since the handler may free or move this
        // control, and held weakly because the parent may go as well.
        WeakHandle<Control> next(bubble_parent(*control));
        // Ignoring controls are passed over while bubbling goes on, but a captured target still
        // gets its event.
        const bool takes = control->get_mouse_filter() != MouseFilter::Ignore || (captured && control == target);
        if (takes && can_take_input(control)) {
            control->deliver_gui_input(localized(event, control->get_global_transform_with_canvas().affine_inverse()));
            if (tree_.is_input_handled()) return;
            // A control that is gone after its own handler counts as a stop, for wheel steps too.
            if (!current || current->get_mouse_filter() == MouseFilter::Stop) {
                stopped = true;
                if (!wheel || !current) break;
            }
        }
        current = next;
    }
    if (stopped) tree_.set_input_as_handled();
}

std::optional<Rect2> control_screen_rect(const Node& node) {
    if (auto* control = object_cast<const Control>(&node)) return control->get_global_rect();
    return std::nullopt;
}

}  // namespace eg
