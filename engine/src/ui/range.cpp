/*
 * Keeps a number between a minimum and the maximum less the page, snapped to a step. New values
 * and changed bounds both go through clamp_value, and value_changed is emitted only when the
 * stored value really differs.
 */
#include "engine/ui/range.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/class_db.hpp"

namespace eg {

EG_REGISTER_CLASS(Range) {
    b.property("min_value", &Range::get_min, &Range::set_min);
    b.property("max_value", &Range::get_max, &Range::set_max);
    b.property("page", &Range::get_page, &Range::set_page);
    b.property("step", &Range::get_step, &Range::set_step);
    b.property("value", &Range::get_value, &Range::set_value);
    b.method("get_as_ratio", &Range::get_as_ratio);
    b.signal("value_changed").signal("changed");
}

double Range::clamp_value(double value) const {
    if (!std::isfinite(value)) value = min_;
    // Steps count from min_: with min 1 and step 2, 4.2 becomes 5. Clamping comes after, so the
    // top may lie off the grid: from 0 to 10 with step 4, 10 rounds to 12 and ends as 10.
    if (step_ > 0.0) value = min_ + std::round((value - min_) / step_) * step_;
    // A page larger than the range would put the top below min_, which std::clamp does not allow.
    const double top = std::max(min_, max_ - page_);
    return std::clamp(value, min_, top);
}

void Range::refresh_after_bounds() {
    changed.emit();
    const double v = clamp_value(value_);
    if (v != value_) {
        value_ = v;
        value_changed.emit(value_);
    }
}

void Range::set_min(double min) {
    if (min == min_) return;
    min_ = min;
    refresh_after_bounds();
}

void Range::set_max(double max) {
    if (max == max_) return;
    max_ = max;
    refresh_after_bounds();
}

void Range::set_page(double page) {
    page = std::max(0.0, page);
    if (page == page_) return;
    page_ = page;
    refresh_after_bounds();
}

void Range::set_step(double step) {
    step = std::max(0.0, step);
    if (step == step_) return;
    step_ = step;
    refresh_after_bounds();
}

void Range::set_value(double value) {
    value = clamp_value(value);
    if (value == value_) return;
    value_ = value;
    value_changed.emit(value_);
}

double Range::get_as_ratio() const {
    const double span = max_ - page_ - min_;
    return span > 0.0 ? (value_ - min_) / span : 0.0;
}

}  // namespace eg
