// The high-score table's column widths: shares of the width, widened where a text needs it.
#include <gtest/gtest.h>

#include "da_rode/table_columns.hpp"

namespace game {
namespace {

struct Case {
    const char* what;
    float width;
    Column_Widths needs;
    Column_Widths widths;
};

TEST(TableColumns, ShareTheWidthAndWidenWhereATextNeedsIt) {
    // At width 200 the shares are 28, 40, 60 and 72. A need of 92 lacks 20, which the other
    // columns give up in proportion to their spare 18, 20 and 30, so the first becomes 28 - 18 *
    // 20 / 68 = 22.706.
    const Case cases[] = {
        {"every text fits its share", 200.0f, {10, 20, 30, 40}, {28, 40, 60, 72}},
        {"a wide date takes room from the columns that spare it", 200.0f, {10, 20, 30, 92}, {22.706f, 34.118f, 51.176f, 92}},
        {"every column at its need fills the width", 100.0f, {25, 25, 25, 25}, {25, 25, 25, 25}},
        {"needs wider than the table are kept, nothing is cut", 100.0f, {30, 30, 30, 30}, {30, 30, 30, 30}},
    };
    for (const Case& c : cases) {
        const Column_Widths widths = fit_column_widths(c.width, c.needs);
        // Some expected widths are rounded to three decimals, so an exact comparison would fail.
        for (size_t i = 0; i < TABLE_COLUMNS; ++i) EXPECT_NEAR(widths[i], c.widths[i], 0.01f) << c.what << ", column " << i;
    }
}

}  // namespace
}  // namespace game
