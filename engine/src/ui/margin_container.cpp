/*
 * Insets its children by four margins and gives them all the same inner rectangle. Margins are
 * theme constants: the setters write overrides, and get_margin reads them back for both the
 * minimum size and the sort.
 */
#include "engine/ui/margin_container.hpp"

#include <algorithm>

#include "engine/core/class_db.hpp"

namespace eg {

EG_REGISTER_CLASS(MarginContainer) {
    b.property("margin_left", &MarginContainer::get_margin_left, &MarginContainer::set_margin_left);
    b.property("margin_top", &MarginContainer::get_margin_top, &MarginContainer::set_margin_top);
    b.property("margin_right", &MarginContainer::get_margin_right, &MarginContainer::set_margin_right);
    b.property("margin_bottom", &MarginContainer::get_margin_bottom, &MarginContainer::set_margin_bottom);
}

namespace {
const char* margin_name(Side side) {
    switch (side) {
        case Side::Left: return "margin_left";
        case Side::Top: return "margin_top";
        case Side::Right: return "margin_right";
        case Side::Bottom: return "margin_bottom";
    }
    return "margin_left";
}
}  // namespace

int MarginContainer::get_margin(Side side) const {
    // The cache is used only inside a tree; outside, each call looks the constant up.
    if (!is_inside_tree()) return get_theme_constant(margin_name(side));
    if (!margins_known_) {
        // All four sides are read together, so a single flag can vouch for the whole array.
        for (Side s : {Side::Left, Side::Top, Side::Right, Side::Bottom})
            margins_[static_cast<int>(s)] = get_theme_constant(margin_name(s));
        margins_known_ = true;
    }
    return margins_[static_cast<int>(side)];
}

void MarginContainer::set_margin(Side side, int pixels) {
    add_theme_constant_override(margin_name(side), pixels);
    queue_sort();
}

Vector2 MarginContainer::get_minimum_size() const {
    Vector2 out;
    // Children overlap instead of stacking, so each axis takes the largest: 30x10 and 20x40 need
    // 30x40, and margins of 5 all round make it 40x50.
    for (Control* c : get_sortable_children()) {
        const Vector2 m = c->get_combined_minimum_size();
        out = Vector2(std::max(out.x, m.x), std::max(out.y, m.y));
    }
    const float l = static_cast<float>(get_margin(Side::Left)), t = static_cast<float>(get_margin(Side::Top));
    const float r = static_cast<float>(get_margin(Side::Right)), b = static_cast<float>(get_margin(Side::Bottom));
    return out + Vector2(l + r, t + b);
}

void MarginContainer::sort() {
    const float l = static_cast<float>(get_margin(Side::Left)), t = static_cast<float>(get_margin(Side::Top));
    const float r = static_cast<float>(get_margin(Side::Right)), b = static_cast<float>(get_margin(Side::Bottom));
    const Vector2 size = get_size();
    // Margins wider than the control leave an empty rectangle, not a negative one: width 10 with 8
    // on both sides gives 0.
    const Rect2 inner(l, t, std::max(0.0f, size.x - l - r), std::max(0.0f, size.y - t - b));
    for (Control* c : get_sortable_children()) fit_child_in_rect(*c, inner);
}

}  // namespace eg
