// A value between a minimum and a maximum, with an optional page (the visible part of a
// scrolled content): the value is kept in min..max - page, snapped to `step` when set.
#pragma once

#include "engine/ui/control.hpp"

namespace eg {

class Range : public Control {
    EG_CLASS(Range, Control)
public:
    double get_min() const { return min_; }
    void set_min(double min);
    double get_max() const { return max_; }
    void set_max(double max);
    // The visible length of the content (a scroll bar's page); 0 for a plain range.
    double get_page() const { return page_; }
    void set_page(double page);
    // Snapping interval; 0 snaps nothing.
    double get_step() const { return step_; }
    void set_step(double step);
    double get_value() const { return value_; }
    // Sets the value, clamped to min..max - page (min when the page is larger than the range)
    // and snapped; emits value_changed when it really changes.
    void set_value(double value);
    // The value as a fraction of the range (0 at min, 1 at max - page).
    double get_as_ratio() const;

    // Emitted with the new value when it changes.
    Signal<double> value_changed{this, "value_changed"};
    // Emitted when min, max, page or step change.
    Signal<> changed{this, "changed"};

private:
    double min_ = 0.0, max_ = 100.0, page_ = 0.0, step_ = 0.0, value_ = 0.0;

    double clamp_value(double value) const;
    void refresh_after_bounds();
};

}  // namespace eg
