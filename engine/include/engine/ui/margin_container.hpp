// A container that keeps its children inside margins: the theme constants "margin_left",
// "margin_top", "margin_right" and "margin_bottom" (pixels; overrides set them per control).
#pragma once

#include "engine/ui/container.hpp"

namespace eg {

class MarginContainer : public Container {
    EG_CLASS(MarginContainer, Container)
public:
    // The margin of `side` in pixels, from the theme or this control's override.
    int get_margin(Side side) const;
    // Sets one margin (a theme constant override).
    void set_margin(Side side, int pixels);

    // Margins as properties, for scene files.
    int get_margin_left() const { return get_margin(Side::Left); }
    void set_margin_left(int v) { set_margin(Side::Left, v); }
    int get_margin_top() const { return get_margin(Side::Top); }
    void set_margin_top(int v) { set_margin(Side::Top, v); }
    int get_margin_right() const { return get_margin(Side::Right); }
    void set_margin_right(int v) { set_margin(Side::Right, v); }
    int get_margin_bottom() const { return get_margin(Side::Bottom); }
    void set_margin_bottom(int v) { set_margin(Side::Bottom, v); }

    // The largest child's minimum plus the margins.
    Vector2 get_minimum_size() const override;

protected:
    void sort() override;
    void theme_items_changed() override {
        margins_known_ = false;
        queue_sort();
    }

private:
    // The four margins, kept while in a tree until a theme item changes: each measure and
    // sort reads them all.
    mutable int margins_[4] = {0, 0, 0, 0};
    mutable bool margins_known_ = false;
};

}  // namespace eg
