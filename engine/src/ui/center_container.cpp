/*
 * Keeps each sortable child at its combined minimum size, centred in the container or, in top-left
 * mode, on the container's origin.
 */
#include "engine/ui/center_container.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/class_db.hpp"

namespace eg {

EG_REGISTER_CLASS(CenterContainer) {
    b.property("use_top_left", &CenterContainer::is_using_top_left, &CenterContainer::set_use_top_left);
}

void CenterContainer::set_use_top_left(bool top_left) {
    if (top_left == use_top_left_) return;
    use_top_left_ = top_left;
    queue_sort();
}

Vector2 CenterContainer::get_minimum_size() const {
    Vector2 out;
    for (Control* c : get_sortable_children()) {
        const Vector2 m = c->get_combined_minimum_size();
        out = Vector2(std::max(out.x, m.x), std::max(out.y, m.y));
    }
    return out;
}

void CenterContainer::sort() {
    const Vector2 size = get_size();
    for (Control* c : get_sortable_children()) {
        const Vector2 m = c->get_combined_minimum_size();
        // In top-left mode a 40x20 child goes to (-20, -10). Otherwise, 40 wide in 101 gives
        // floor(30.5) = 30, so the child stays on whole units.
        const Vector2 pos = use_top_left_ ? -m * 0.5f
                                          : Vector2(std::floor((size.x - m.x) * 0.5f), std::floor((size.y - m.y) * 0.5f));
        fit_child_in_rect(*c, Rect2(pos, m));
    }
}

}  // namespace eg
