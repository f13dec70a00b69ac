/*
 * Lays out children in a row or a column, with one code path that swaps the axes by `vertical_`.
 * The minimum size adds up the children along the main axis and takes the largest across it.
 * Sorting starts from the same minimums, shares any spare length among the expanding children by
 * stretch ratio, and uses the alignment when none of them stretches.
 */
#include "engine/ui/box_container.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/class_db.hpp"

namespace eg {

EG_REGISTER_CLASS(BoxContainer) {
    b.property("alignment", &BoxContainer::get_alignment, &BoxContainer::set_alignment);
    b.property("separation", &BoxContainer::get_separation, &BoxContainer::set_separation).not_stored();
}
EG_REGISTER_CLASS(HBoxContainer) {}
EG_REGISTER_CLASS(VBoxContainer) {}

BoxContainer::BoxContainer(bool vertical) : vertical_(vertical) {}

void BoxContainer::set_alignment(Alignment alignment) {
    if (alignment == alignment_) return;
    alignment_ = alignment;
    queue_sort();
}

Vector2 BoxContainer::get_minimum_size() const {
    const std::vector<Control*> children = get_sortable_children();
    float along = 0.0f, across = 0.0f;
    for (Control* c : children) {
        const Vector2 m = c->get_combined_minimum_size();
        along += vertical_ ? m.y : m.x;
        across = std::max(across, vertical_ ? m.x : m.y);
    }
    // Gaps lie between children: minimums 20, 30 and 10 with separation 4 need 60 + 8 = 68. The
    // empty test keeps the unsigned size() - 1 from wrapping.
    if (!children.empty()) along += static_cast<float>(get_separation()) * static_cast<float>(children.size() - 1);
    return vertical_ ? Vector2(across, along) : Vector2(along, across);
}

void BoxContainer::sort() {
    const std::vector<Control*> children = get_sortable_children();
    if (children.empty()) return;
    const float sep = static_cast<float>(get_separation());
    const Vector2 size = get_size();
    const float length = vertical_ ? size.y : size.x;
    const float across = vertical_ ? size.x : size.y;

    struct Item {
        float min;
        float final_size;
        bool stretch;
    };
    std::vector<Item> items;
    items.reserve(children.size());
    float total_min = 0.0f, stretch_space = 0.0f, ratio_total = 0.0f;
    for (Control* c : children) {
        const Vector2 m = c->get_combined_minimum_size();
        const float min = vertical_ ? m.y : m.x;
        const bool expand = ((vertical_ ? c->get_v_size_flags() : c->get_h_size_flags()) & SIZE_EXPAND) != 0;
        items.push_back(Item{min, min, expand});
        total_min += min;
        if (expand) {
            // Expanding children pool their minimums with the spare space, so the ratios set their
            // whole sizes and not just the extra on top.
            stretch_space += min;
            ratio_total += c->get_stretch_ratio();
        }
    }
    // Negative when the box is too short; the children then keep their minimums and run past the
    // end.
    const float spare = length - total_min - sep * static_cast<float>(children.size() - 1);
    bool stretched = false;
    if (spare > 0.0f && ratio_total > 0.0f) {
        // Share the space among the expanding children; one whose share is below its minimum
        // keeps its minimum and leaves the sharing, and the others share again.
        stretch_space += spare;
        bool again = true;
        // Length 100, no separation, ratios 1 and 1, minimums 70 and 10: the pool is 80 + 20 = 100
        // and each share is 50. The first child needs 70 and leaves, so the second gets 30 of the
        // remaining pool. Each repeat removes one child, so the loop ends.
        while (again && ratio_total > 0.0f) {
            again = false;
            for (size_t i = 0; i < items.size(); ++i) {
                if (!items[i].stretch) continue;
                const float share = stretch_space * children[i]->get_stretch_ratio() / ratio_total;
                if (share < items[i].min) {
                    items[i].stretch = false;
                    ratio_total -= children[i]->get_stretch_ratio();
                    stretch_space -= items[i].min;
                    again = true;
                    // Start over, because shares already given in this pass used the old pool and
                    // ratio total.
                    break;
                }
                items[i].final_size = share;
            }
        }
        // Stays false when no child is left stretching, which lets the alignment below place the
        // leftover space.
        for (const Item& item : items) stretched |= item.stretch;
    }
    float offset = 0.0f;
    if (!stretched && spare > 0.0f) {
        // Floored to keep the start on a whole unit: a spare of 15 gives 7.
        if (alignment_ == Alignment::Center) offset = std::floor(spare * 0.5f);
        if (alignment_ == Alignment::End) offset = spare;
    }
    for (size_t i = 0; i < children.size(); ++i) {
        // `final_size` may hold a share from an abandoned pass, so a child that left the sharing
        // uses its minimum.
        const float s = items[i].stretch ? items[i].final_size : items[i].min;
        const Rect2 rect = vertical_ ? Rect2(0, offset, across, s) : Rect2(offset, 0, s, across);
        fit_child_in_rect(*children[i], rect);
        offset += s + sep;
    }
}

}  // namespace eg
