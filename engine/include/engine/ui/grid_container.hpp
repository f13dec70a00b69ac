// A grid: children fill `columns` columns row by row; each column is as wide as its widest
// child and each row as high as its highest, with the theme constants "h_separation" and
// "v_separation" between them. Columns and rows of expanding children share the spare space.
#pragma once

#include "engine/ui/container.hpp"

namespace eg {

class GridContainer : public Container {
    EG_CLASS(GridContainer, Container)
public:
    // Number of columns, at least 1.
    int get_columns() const { return columns_; }
    void set_columns(int columns);

    Vector2 get_minimum_size() const override;

protected:
    void sort() override;
    void theme_items_changed() override { queue_sort(); }

private:
    int columns_ = 1;
};

}  // namespace eg
