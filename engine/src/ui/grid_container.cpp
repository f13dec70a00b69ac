/*
 * Arranges children row by row in a fixed number of columns, each column as wide and each row as
 * high as its largest child needs. get_minimum_size and sort both start from measure, so the
 * reported minimum and the actual layout agree. Only sort then hands leftover space to expanding
 * columns and rows.
 */
#include "engine/ui/grid_container.hpp"

#include <algorithm>

#include "engine/core/class_db.hpp"

namespace eg {

EG_REGISTER_CLASS(GridContainer) {
    b.property("columns", &GridContainer::get_columns, &GridContainer::set_columns);
}

void GridContainer::set_columns(int columns) {
    // At least one column, because measure divides by this number.
    columns = std::max(1, columns);
    if (columns == columns_) return;
    columns_ = columns;
    update_minimum_size();
    // Asked for explicitly, since the cells move even when the minimum and the size stay the same.
    queue_sort();
}

namespace {
struct GridSizes {
    std::vector<float> widths, heights;
    std::vector<bool> col_expand, row_expand;
};

GridSizes measure(const std::vector<Control*>& children, int columns) {
    GridSizes g;
    // Rounds up so that a partly filled last row counts: 7 children in 3 columns give (7 + 2) / 3
    // = 3 rows.
    const size_t rows = (children.size() + static_cast<size_t>(columns) - 1) / static_cast<size_t>(columns);
    g.widths.assign(static_cast<size_t>(columns), 0.0f);
    g.col_expand.assign(static_cast<size_t>(columns), false);
    g.heights.assign(rows, 0.0f);
    g.row_expand.assign(rows, false);
    for (size_t i = 0; i < children.size(); ++i) {
        const size_t col = i % static_cast<size_t>(columns), row = i / static_cast<size_t>(columns);
        const Vector2 m = children[i]->get_combined_minimum_size();
        g.widths[col] = std::max(g.widths[col], m.x);
        g.heights[row] = std::max(g.heights[row], m.y);
        // One expanding child is enough to make its whole column expand, and likewise its row
        // below.
        if (children[i]->get_h_size_flags() & SIZE_EXPAND) g.col_expand[col] = true;
        if (children[i]->get_v_size_flags() & SIZE_EXPAND) g.row_expand[row] = true;
    }
    return g;
}

float sum(const std::vector<float>& v) {
    float s = 0.0f;
    for (float x : v) s += x;
    return s;
}

// Spreads `spare` pixels evenly over the expanding entries.
void spread(std::vector<float>& sizes, const std::vector<bool>& expand, float spare) {
    const auto count = std::count(expand.begin(), expand.end(), true);
    // With no room to spare the entries keep their minimum, and the grid may reach past its own
    // size. Otherwise 40 spare over two expanding entries adds 20 to each.
    if (spare <= 0.0f || count == 0) return;
    for (size_t i = 0; i < sizes.size(); ++i)
        if (expand[i]) sizes[i] += spare / static_cast<float>(count);
}
}  // namespace

Vector2 GridContainer::get_minimum_size() const {
    const std::vector<Control*> children = get_sortable_children();
    if (children.empty()) return {};
    const GridSizes g = measure(children, columns_);
    const float hs = static_cast<float>(get_theme_constant("h_separation"));
    const float vs = static_cast<float>(get_theme_constant("v_separation"));
    // Columns without a child get no gap: 2 children in 4 columns count one separation. The early
    // return for no children keeps the subtraction below from wrapping around.
    const size_t used_cols = std::min(children.size(), static_cast<size_t>(columns_));
    return Vector2(sum(g.widths) + hs * static_cast<float>(used_cols - 1),
                   sum(g.heights) + vs * static_cast<float>(g.heights.size() - 1));
}

void GridContainer::sort() {
    const std::vector<Control*> children = get_sortable_children();
    if (children.empty()) return;
    GridSizes g = measure(children, columns_);
    const float hs = static_cast<float>(get_theme_constant("h_separation"));
    const float vs = static_cast<float>(get_theme_constant("v_separation"));
    const size_t used_cols = std::min(children.size(), static_cast<size_t>(columns_));
    // The gaps are taken off first, so only space that is really free is shared out.
    spread(g.widths, g.col_expand, get_size().x - sum(g.widths) - hs * static_cast<float>(used_cols - 1));
    spread(g.heights, g.row_expand, get_size().y - sum(g.heights) - vs * static_cast<float>(g.heights.size() - 1));
    float y = 0.0f;
    for (size_t row = 0; row < g.heights.size(); ++row) {
        float x = 0.0f;
        for (size_t col = 0; col < g.widths.size(); ++col) {
            const size_t i = row * static_cast<size_t>(columns_) + col;
            // The last row may be short, and the children end there.
            if (i >= children.size()) break;
            fit_child_in_rect(*children[i], Rect2(x, y, g.widths[col], g.heights[row]));
            x += g.widths[col] + hs;
        }
        y += g.heights[row] + vs;
    }
}

}  // namespace eg
