// The base of controls that place their children: a container sorts its child controls
// (sets their positions and sizes) when a child's minimum size, visibility or size flags
// change, a child comes or goes, or its own size changes. Sorting waits for the end of the
// frame, so many changes cost one sort; it happens before the frame is drawn.
#pragma once

#include "engine/ui/control.hpp"

namespace eg {

class Container : public Control {
    EG_CLASS(Container, Control)
public:
    Container();

    // Asks for a sort at the end of the frame (once, however often it is asked). Outside a
    // tree the sort waits until the container enters one or sort_now is called.
    void queue_sort();
    // Sorts at once when a sort is pending; nothing otherwise.
    void sort_now();
    // True while a sort is pending.
    bool is_sort_pending() const { return sort_pending_; }
    // Places `child` in `rect` (local pixels) by its size flags: filled, or at its minimum
    // size at the start, centre or end of the rect on each axis.
    static void fit_child_in_rect(Control& child, const Rect2& rect);

    // Internal, for child controls: a child's minimum size, visibility or flags changed. The
    // minimum size is measured again when asked; its signal and the sort wait for the sort.
    void child_layout_changed();

    // Emitted after each sort.
    Signal<> sort_children{this, "sort_children"};

protected:
    // Places the children; called by the sort.
    virtual void sort() {}
    // The children a container lays out: visible controls that are not top-level, in order.
    std::vector<Control*> get_sortable_children() const;

    void size_changed() override;
    void on_enter_tree() override;

private:
    bool sort_pending_ = false;
    bool deferred_queued_ = false;
    bool minimum_changed_pending_ = false;
};

}  // namespace eg
