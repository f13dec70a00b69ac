// The widths of the high-score table's four columns (rank, score, time, date): each its share
// of the table's width, widened to what it must show while the others give way, so that a
// row fills the table and stays inside it.
#pragma once

#include <array>
#include <cstddef>

namespace game {

inline constexpr size_t TABLE_COLUMNS = 4;
using Column_Widths = std::array<float, TABLE_COLUMNS>;

// The shares of a table's width: a short rank, a date of up to ten characters.
inline constexpr Column_Widths COLUMN_SHARES = {0.14f, 0.2f, 0.3f, 0.36f};

// Widths that add up to `width` and give every column at least its need, taken from the
// columns with room to spare. Where the needs add up to more than `width`, the needs
// themselves: the row is then wider than the table, and nothing is cut.
Column_Widths fit_column_widths(float width, const Column_Widths& needs);

}  // namespace game
