// A container that shows part of one child (its content) and scrolls over it: horizontal and
// vertical offsets in whole pixels, kept in 0..content - visible by its scroll bars (whose
// maximum is the content's size and whose page is the visible size), the content clipped to
// the visible area, the mouse wheel scrolling. Each axis has a scroll mode.
#pragma once

#include <memory>

#include "engine/ui/container.hpp"
#include "engine/ui/scroll_bar.hpp"

namespace eg {

class ScrollContainer : public Container {
    EG_CLASS(ScrollContainer, Container)
public:
    enum class ScrollMode {
        Disabled = 0,    // no scrolling: the content is fitted to the visible size on that axis
        Auto = 1,        // scrolls; the bar shows when the content is larger
        ShowAlways = 2,  // scrolls; the bar always shows
        ShowNever = 3,   // scrolls; the bar never shows
    };

    ScrollContainer();
    ~ScrollContainer() override;

    // Offsets in pixels; writes are clamped to the content's range (as of the last sort).
    int get_h_scroll() const;
    void set_h_scroll(int pixels);
    int get_v_scroll() const;
    void set_v_scroll(int pixels);
    ScrollMode get_horizontal_scroll_mode() const { return h_mode_; }
    void set_horizontal_scroll_mode(ScrollMode mode);
    ScrollMode get_vertical_scroll_mode() const { return v_mode_; }
    void set_vertical_scroll_mode(ScrollMode mode);
    // The bars, owned by this container (they are not nodes of the tree); valid as long as it.
    HScrollBar* get_h_scroll_bar() const { return h_bar_.get(); }
    VScrollBar* get_v_scroll_bar() const { return v_bar_.get(); }
    // The scrolled child: the first child control that is not top-level; null if none.
    Control* get_content() const;
    // The visible area for the content (the size less the bars shown), local pixels.
    Rect2 get_view_rect() const;
    // Pixels a wheel step scrolls (default: an eighth of the visible length).
    int get_scroll_step() const { return scroll_step_; }
    void set_scroll_step(int pixels) { scroll_step_ = pixels; }

    // The content's minimum on the axes that do not scroll, plus the bars that always show.
    Vector2 get_minimum_size() const override;
    std::optional<Rect2> get_children_clip_rect() const override;
    void _draw(CanvasDrawer& drawer) override;

    // Emitted after an offset changed.
    Signal<> scroll_changed{this, "scroll_changed"};

protected:
    void sort() override;
    void _gui_input(const Ref<InputEvent>& event) override;

private:
    std::unique_ptr<HScrollBar> h_bar_;
    std::unique_ptr<VScrollBar> v_bar_;
    ScrollMode h_mode_ = ScrollMode::Auto;
    ScrollMode v_mode_ = ScrollMode::Auto;
    bool h_bar_shown_ = false;
    bool v_bar_shown_ = false;
    int scroll_step_ = 0;

    void place_content();
    bool scrolls(ScrollMode mode) const { return mode != ScrollMode::Disabled; }
};

}  // namespace eg
