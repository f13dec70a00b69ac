/*
 * Feeds application input events to the shared swipe logic while the container is visible, and
 * withdraws held buttons once a swipe takes over.
 */
#include "ui/touch_scroll_container.hpp"

#include "engine/core/class_db.hpp"
#include "engine/ui/base_button.hpp"

namespace game {

EG_REGISTER_CLASS(TouchScrollContainer) {
    b.property("delta_for_swipe", &TouchScrollContainer::get_delta_for_swipe, &TouchScrollContainer::set_delta_for_swipe);
}

TouchScrollContainer::TouchScrollContainer() {
    // What the swipe does not consume goes on to the controls below.
    set_mouse_filter(eg::MouseFilter::Pass);
}

void TouchScrollContainer::_enter_tree() { set_process_input(true); }

void TouchScrollContainer::_input(const eg::Ref<eg::InputEvent>& event) {
    if (!is_visible_in_tree()) return;
    // The state from before the event shows whether this very event began the swipe, so the
    // buttons' holds are cancelled once per swipe, not on each motion.
    const bool was_swiping = swipe.swiping;
    swipe.handle(*this, event, false);
    if (swipe.swiping && !was_swiping)
        for (eg::Node* node : find_children_by_kind("BaseButton"))
            if (auto* button = dynamic_cast<eg::BaseButton*>(node)) button->cancel_hold();
}

}  // namespace game
