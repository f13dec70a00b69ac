/*
 * Gives each column the larger of its share and its need, then takes any excess back from the
 * columns with room.
 */
#include "da_rode/table_columns.hpp"

#include <algorithm>

namespace game {

Column_Widths fit_column_widths(float width, const Column_Widths& needs) {
    Column_Widths widths{};
    float total = 0.0f, spare = 0.0f;
    for (size_t i = 0; i < TABLE_COLUMNS; ++i) {
        widths[i] = std::max(COLUMN_SHARES[i] * width, needs[i]);
        total += widths[i];
        spare += widths[i] - needs[i];
    }
    const float over = total - width;
    if (over <= 0.0f) return widths;
    if (spare < over) return needs;
    // Each column gives in proportion to its room, and spare is above zero here. For width 100 and
    // needs 24, 10, 10, 16, the widths 24, 20, 30, 36 are 10 over with 50 spare, and become 24,
    // 18, 26, 32.
    for (size_t i = 0; i < TABLE_COLUMNS; ++i) widths[i] -= over * (widths[i] - needs[i]) / spare;
    return widths;
}

}  // namespace game
