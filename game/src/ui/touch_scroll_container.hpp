// TouchScrollContainer: a scroll container that a child scrolls by dragging its content with
// a finger or the mouse, the content gliding on for a moment after a flick. It looks at every
// input event of the application before the controls do, wherever it happens, and ignores all
// of them while it is hidden. A swipe takes the finger from the buttons inside: the one it
// began on does not fire when the finger lifts. Used by the DA Rode results table, the
// credits, the reader's lists and verses and, through the same Swipe_Scroll, by the lessons'
// reading strip.
#pragma once

#include "engine/ui/scroll_container.hpp"
#include "ui/swipe_scroll.hpp"

namespace game {

class TouchScrollContainer : public eg::ScrollContainer {
    EG_CLASS(TouchScrollContainer, eg::ScrollContainer)
public:
    TouchScrollContainer();

    // The swipe state and its constants (delta_for_swipe may be set per instance).
    Swipe_Scroll swipe;

    void _enter_tree() override;
    void _input(const eg::Ref<eg::InputEvent>& event) override;

    // Scene-file access to the swipe threshold, pixels.
    eg::Vector2 get_delta_for_swipe() const { return swipe.delta_for_swipe; }
    void set_delta_for_swipe(eg::Vector2 delta) { swipe.delta_for_swipe = delta; }
};

}  // namespace game
