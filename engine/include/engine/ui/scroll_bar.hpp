// A scroll bar: a Range whose page is the visible length and whose maximum is the content's
// length. Drawn by its scroll container as a track and a grabber (theme styles "scroll" and
// "grabber" of ScrollBar).
#pragma once

#include "engine/ui/range.hpp"

namespace eg {

class ScrollBar : public Range {
    EG_CLASS(ScrollBar, Range)
public:
    explicit ScrollBar(bool vertical = true);

    bool is_vertical() const { return vertical_; }
    // Thickness across the bar in pixels.
    float get_thickness() const { return thickness_; }
    void set_thickness(float pixels) { thickness_ = pixels; }
    // The grabber's rectangle inside a bar of `bar_rect` (local pixels of the drawer).
    Rect2 get_grabber_rect(const Rect2& bar_rect) const;
    // Draws the track and the grabber over `bar_rect`, styled by `styled` (for theme look-ups).
    void draw_bar(CanvasDrawer& drawer, const Rect2& bar_rect, const Control& styled) const;

private:
    bool vertical_;
    float thickness_ = 8.0f;
};

class HScrollBar : public ScrollBar {
    EG_CLASS(HScrollBar, ScrollBar)
public:
    HScrollBar() : ScrollBar(false) {}
};

class VScrollBar : public ScrollBar {
    EG_CLASS(VScrollBar, ScrollBar)
public:
    VScrollBar() : ScrollBar(true) {}
};

}  // namespace eg
