#include "engine/ui/container.hpp"

#include <cmath>

#include "engine/core/class_db.hpp"
#include "engine/core/scene_tree.hpp"

namespace eg {

EG_REGISTER_CLASS(Container) {
    b.method("queue_sort", &Container::queue_sort);
    b.signal("sort_children");
}

Container::Container() {
    set_mouse_filter(MouseFilter::Pass);
}

void Container::queue_sort() {
    sort_pending_ = true;
    if (deferred_queued_ || !is_inside_tree()) return;
    deferred_queued_ = true;
    WeakHandle<Container> self(this);
    get_tree()->call_deferred([self] {
        if (Container* c = self.get()) {
            c->deferred_queued_ = false;
            c->sort_now();
        }
    });
}

void Container::sort_now() {
    if (!sort_pending_) return;
    sort_pending_ = false;
    if (minimum_changed_pending_) {
        minimum_changed_pending_ = false;
        apply_minimum_size();
    }
    sort();
    sort_children.emit();
}

void Container::child_layout_changed() {
    // Many children change at once in a layout pass: measuring again per child would cost
    // the square of their number, so only the caches up the chain are dropped now. A cache
    // still dropped since the last change was told up the chain already (measuring any
    // container above measures this one again), so the walk up stops here.
    const bool told_above = !has_minimum_size_cache() && minimum_changed_pending_;
    invalidate_minimum_size_cache();
    minimum_changed_pending_ = true;
    queue_sort();
    if (!told_above) notify_parent_container();
}

void Container::size_changed() {
    queue_sort();
}

void Container::on_enter_tree() {
    Control::on_enter_tree();
    deferred_queued_ = false;
    queue_sort();
}

std::vector<Control*> Container::get_sortable_children() const {
    std::vector<Control*> out;
    for (Node* child : get_children()) {
        auto* control = object_cast<Control>(child);
        if (control && control->is_visible() && !control->is_set_as_top_level()) out.push_back(control);
    }
    return out;
}

void Container::fit_child_in_rect(Control& child, const Rect2& rect) {
    const Vector2 min = child.get_combined_minimum_size();
    Rect2 r = rect;
    auto place = [](int flags, float min_size, float& pos, float& size) {
        if (flags & SIZE_FILL) return;
        const float spare = size - min_size;
        if (flags & SIZE_SHRINK_CENTER)
            pos += std::floor(spare * 0.5f);
        else if (flags & SIZE_SHRINK_END)
            pos += spare;
        size = min_size;
    };
    place(child.get_h_size_flags(), min.x, r.position.x, r.size.x);
    place(child.get_v_size_flags(), min.y, r.position.y, r.size.y);
    child.set_position(r.position);
    child.set_size(r.size);
}

}  // namespace eg
