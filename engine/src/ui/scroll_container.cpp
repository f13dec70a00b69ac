/*
 * Shows one child through a view smaller than the child may be, and moves it by two scroll bars.
 * The bars are owned members that hold the scroll positions and are drawn by the container itself.
 * sort decides which bars show, sizes the content and sets the bars' ranges. Setters and wheel
 * steps only change a bar's value; its value_changed signal then moves the content through
 * place_content.
 */
#include "engine/ui/scroll_container.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/class_db.hpp"
#include "engine/input/input_event_mouse.hpp"
#include "engine/render/canvas_drawer.hpp"

namespace eg {

EG_REGISTER_CLASS(ScrollContainer) {
    b.property("scroll_horizontal", &ScrollContainer::get_h_scroll, &ScrollContainer::set_h_scroll);
    b.property("scroll_vertical", &ScrollContainer::get_v_scroll, &ScrollContainer::set_v_scroll);
    b.property("horizontal_scroll_mode", &ScrollContainer::get_horizontal_scroll_mode,
               &ScrollContainer::set_horizontal_scroll_mode);
    b.property("vertical_scroll_mode", &ScrollContainer::get_vertical_scroll_mode,
               &ScrollContainer::set_vertical_scroll_mode);
    b.property("scroll_step", &ScrollContainer::get_scroll_step, &ScrollContainer::set_scroll_step);
    b.method("get_h_scroll_bar", &ScrollContainer::get_h_scroll_bar);
    b.method("get_v_scroll_bar", &ScrollContainer::get_v_scroll_bar);
    b.signal("scroll_changed");
}

ScrollContainer::ScrollContainer() : h_bar_(std::make_unique<HScrollBar>()), v_bar_(std::make_unique<VScrollBar>()) {
    // With a maximum of 0 there is nothing to scroll until sort sets the real ranges.
    h_bar_->set_max(0.0);
    v_bar_->set_max(0.0);
    h_bar_->value_changed.connect([this](double) { place_content(); scroll_changed.emit(); }, this);
    v_bar_->value_changed.connect([this](double) { place_content(); scroll_changed.emit(); }, this);
}

ScrollContainer::~ScrollContainer() = default;

int ScrollContainer::get_h_scroll() const {
    // Drops the fraction as place_content does, so the number reported is the offset in use.
    return static_cast<int>(h_bar_->get_value());
}

void ScrollContainer::set_h_scroll(int pixels) {
    // The bar clamps the position, so a request past the end of the content stops at the end.
    h_bar_->set_value(static_cast<double>(pixels));
}

int ScrollContainer::get_v_scroll() const {
    return static_cast<int>(v_bar_->get_value());
}

void ScrollContainer::set_v_scroll(int pixels) {
    v_bar_->set_value(static_cast<double>(pixels));
}

void ScrollContainer::set_horizontal_scroll_mode(ScrollMode mode) {
    if (mode == h_mode_) return;
    h_mode_ = mode;
    update_minimum_size();
    queue_sort();
}

void ScrollContainer::set_vertical_scroll_mode(ScrollMode mode) {
    if (mode == v_mode_) return;
    v_mode_ = mode;
    update_minimum_size();
    queue_sort();
}

// The first control child that is not top-level is the content, even when hidden; later ones are
// not laid out here.
Control* ScrollContainer::get_content() const {
    for (Node* child : get_children()) {
        auto* control = object_cast<Control>(child);
        if (control && !control->is_set_as_top_level()) return control;
    }
    return nullptr;
}

Rect2 ScrollContainer::get_view_rect() const {
    Vector2 size = get_size();
    // The vertical bar takes width and the horizontal one height. The flags come from the last
    // sort, so the view is only as current as that.
    if (v_bar_shown_) size.x = std::max(0.0f, size.x - v_bar_->get_thickness());
    if (h_bar_shown_) size.y = std::max(0.0f, size.y - h_bar_->get_thickness());
    return Rect2(Vector2(), size);
}

Vector2 ScrollContainer::get_minimum_size() const {
    Vector2 out;
    Control* content = get_content();
    const Vector2 cmin = content && content->is_visible() ? content->get_combined_minimum_size() : Vector2();
    // An axis that does not scroll must fit its content, while a scrolling one can shrink below
    // it.
    if (!scrolls(h_mode_)) out.x = cmin.x;
    if (!scrolls(v_mode_)) out.y = cmin.y;
    // Room is reserved only for a bar that always shows; an automatic one takes its space from the
    // view.
    if (h_mode_ == ScrollMode::ShowAlways) out.y += h_bar_->get_thickness();
    if (v_mode_ == ScrollMode::ShowAlways) out.x += v_bar_->get_thickness();
    return out;
}

std::optional<Rect2> ScrollContainer::get_children_clip_rect() const {
    // The strips under the bars are left out, so content reaching below them cannot be picked
    // there by the Gui.
    return get_view_rect();
}

void ScrollContainer::sort() {
    Control* content = get_content();
    const Vector2 size = get_size();
    const Vector2 cmin = content && content->is_visible() ? content->get_combined_minimum_size() : Vector2();
    auto shown = [](ScrollMode mode, float content_len, float view_len) {
        return mode == ScrollMode::ShowAlways || (mode == ScrollMode::Auto && content_len > view_len);
    };
    // A bar on one axis narrows the other, which may then need its bar too.
    h_bar_shown_ = shown(h_mode_, cmin.x, size.x);
    v_bar_shown_ = shown(v_mode_, cmin.y, size.y - (h_bar_shown_ ? h_bar_->get_thickness() : 0.0f));
    // Take 195x300 content in a 200x200 control with bars 10 thick, both automatic. The width fits
    // at first, the height does not, and the vertical bar leaves 190, so the horizontal bar shows
    // as well. The vertical one is then already on, so no further pass is needed.
    h_bar_shown_ = shown(h_mode_, cmin.x, size.x - (v_bar_shown_ ? v_bar_->get_thickness() : 0.0f));
    const Vector2 view = get_view_rect().size;

    Vector2 content_size = cmin;
    if (content) {
        // On a fixed axis, or with the expand flag, the content fills the view but does not go
        // below its minimum.
        if (!scrolls(h_mode_) || (content->get_h_size_flags() & SIZE_EXPAND)) content_size.x = std::max(view.x, cmin.x);
        if (!scrolls(v_mode_) || (content->get_v_size_flags() & SIZE_EXPAND)) content_size.y = std::max(view.y, cmin.y);
        content->set_size(content_size);
        // Read back so that the ranges follow the size the control really has.
        content_size = content->get_size();
    }
    h_bar_->set_max(scrolls(h_mode_) ? content_size.x : 0.0);
    h_bar_->set_page(view.x);
    v_bar_->set_max(scrolls(v_mode_) ? content_size.y : 0.0);
    // The page takes the view off the range: content 500 high in a view of 200 scrolls from 0 to
    // 300.
    v_bar_->set_page(view.y);
    // The signals place the content only when a value changes, so a layout that leaves both values
    // alone needs this call.
    place_content();
}

void ScrollContainer::place_content() {
    if (Control* content = get_content())
        content->set_position(Vector2(-std::trunc(static_cast<float>(h_bar_->get_value())),
                                      -std::trunc(static_cast<float>(v_bar_->get_value()))));
}

void ScrollContainer::_gui_input(const Ref<InputEvent>& event) {
    auto* mb = dynamic_cast<InputEventMouseButton*>(event.get());
    if (!mb || !mb->pressed) return;
    const Rect2 view = get_view_rect();
    auto step = [&](float length) {
        // Without a set step, one notch is an eighth of the view, at least 1: a view of 400 moves
        // by 50, or by 25 with a factor of 0.5. A factor of 0 counts as 1.
        const float base = scroll_step_ > 0 ? static_cast<float>(scroll_step_) : std::max(1.0f, length / 8.0f);
        return static_cast<double>(base * (mb->factor > 0.0f ? mb->factor : 1.0f));
    };
    ScrollBar* bar = nullptr;
    double delta = 0.0;
    switch (mb->button_index) {
        case MouseButton::WheelUp:
        case MouseButton::WheelDown: {
            const double sign = mb->button_index == MouseButton::WheelUp ? -1.0 : 1.0;
            // The vertical wheel falls back to the horizontal bar when only that axis scrolls.
            if (scrolls(v_mode_)) {
                bar = v_bar_.get();
                delta = sign * step(view.size.y);
            } else if (scrolls(h_mode_)) {
                bar = h_bar_.get();
                delta = sign * step(view.size.x);
            }
            break;
        }
        case MouseButton::WheelLeft:
        case MouseButton::WheelRight:
            if (scrolls(h_mode_)) {
                bar = h_bar_.get();
                delta = (mb->button_index == MouseButton::WheelLeft ? -1.0 : 1.0) * step(view.size.x);
            }
            break;
        default: break;
    }
    // Left unaccepted, the event can go on to an outer container.
    if (!bar) return;
    bar->set_value(bar->get_value() + delta);
    // Accepted even when the bar is already at its end, so an outer container does not start
    // scrolling then.
    accept_event();
}

void ScrollContainer::_draw(CanvasDrawer& drawer) {
    const Rect2 view = get_view_rect();
    if (v_bar_shown_) v_bar_->draw_bar(drawer, Rect2(view.size.x, 0, v_bar_->get_thickness(), view.size.y), *this);
    if (h_bar_shown_) h_bar_->draw_bar(drawer, Rect2(0, view.size.y, view.size.x, h_bar_->get_thickness()), *this);
}

}  // namespace eg
