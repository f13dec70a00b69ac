/*
 * Works out where a scroll bar's grabber lies and draws track and grabber into a rectangle the
 * caller supplies.
 */
#include "engine/ui/scroll_bar.hpp"

#include <algorithm>

#include "engine/core/class_db.hpp"
#include "engine/render/canvas_drawer.hpp"

namespace eg {

EG_REGISTER_CLASS(ScrollBar) {}
EG_REGISTER_CLASS(HScrollBar) {}
EG_REGISTER_CLASS(VScrollBar) {}

ScrollBar::ScrollBar(bool vertical) : vertical_(vertical) {
    // A step of 0 turns off snapping, so the value can be any fraction.
    set_step(0.0);
}

Rect2 ScrollBar::get_grabber_rect(const Rect2& bar) const {
    const double span = get_max() - get_min();
    const float length = vertical_ ? bar.size.y : bar.size.x;
    if (span <= 0.0 || length <= 0.0f) return bar;
    // The grabber takes the page's share of the bar, at least 16 or the full length if shorter.
    // For length 200, range 0 to 1000 and page 250 it is 50 long; value 375 is ratio 0.5, so it
    // starts at 0.5 * 150 = 75.
    const float grab = std::clamp(static_cast<float>(get_page() / span) * length, std::min(length, 16.0f), length);
    const float offset = static_cast<float>(get_as_ratio()) * (length - grab);
    return vertical_ ? Rect2(bar.position.x, bar.position.y + offset, bar.size.x, grab)
                     : Rect2(bar.position.x + offset, bar.position.y, grab, bar.size.y);
}

void ScrollBar::draw_bar(CanvasDrawer& drawer, const Rect2& bar, const Control& styled) const {
    if (Ref<StyleBox> track = styled.get_theme_stylebox("scroll", "ScrollBar"))
        track->draw(drawer, bar);
    const Rect2 grabber = get_grabber_rect(bar);
    if (Ref<StyleBox> style = styled.get_theme_stylebox("grabber", "ScrollBar"))
        style->draw(drawer, grabber);
    else
        drawer.draw_rounded_rect(grabber, Color(0.5f, 0.5f, 0.5f, 0.8f), thickness_ * 0.5f);
}

}  // namespace eg
