/*
 * Turns pointer events into scrolling of a container. handle is the one entrance: a press inside
 * arms the swipe, a motion past the threshold calls begin_swipe, later motions go to follow, and
 * the button event that ends the swipe goes to flick. The start offsets and start point recorded
 * by begin_swipe are the base for follow, and the timed samples gathered along the way give flick
 * its distance. Both thresholds are measured from swipe_mouse_start, so that point must be set
 * before a motion is judged.
 */
#include "ui/swipe_scroll.hpp"

#include <algorithm>
#include <cmath>

#include "engine/app/clock.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/core/tween.hpp"
#include "engine/input/input_event_mouse.hpp"
#include "engine/ui/scroll_container.hpp"

namespace game {

// Without a clock every sample is stamped 0; flick's cutoff is then -100, so the whole swipe
// counts as recent.
int64_t tree_ticks_msec(const eg::ScrollContainer& container) {
    eg::SceneTree* tree = container.get_tree();
    eg::Clock* clock = tree ? tree->get_service<eg::Clock>() : nullptr;
    return clock ? static_cast<int64_t>(clock->get_ticks_msec()) : 0;
}

namespace {
eg::Vector2 screen_position(const eg::InputEventMouse& mouse, bool from_gui) {
    return from_gui ? mouse.global_position : mouse.position;
}

eg::Vector2 scroll_offsets(const eg::ScrollContainer& c) {
    return {static_cast<float>(c.get_h_scroll()), static_cast<float>(c.get_v_scroll())};
}
}  // namespace

void Swipe_Scroll::handle(eg::ScrollContainer& container, const eg::Ref<eg::InputEvent>& event, bool from_gui) {
    if (!event) return;
    switch (event->kind()) {
        case eg::InputEventKind::ScreenDrag:
            // While the content follows the finger, nothing else may take the drag.
            if (swiping && container.get_tree()) container.get_tree()->set_input_as_handled();
            return;
        case eg::InputEventKind::MouseButton: {
            auto& button = static_cast<eg::InputEventMouseButton&>(*event);
            const eg::Vector2 at = screen_position(button, from_gui);
            if (button.pressed && container.get_global_rect().has_point(at)) {
                look_for_swipe = true;
                swipe_mouse_start = at;
            } else if (swiping) {
                flick(container, at, tree_ticks_msec(container));
            } else {
                // A release before the threshold was passed is a plain tap: disarming here keeps
                // later motions without a press from starting a swipe.
                look_for_swipe = false;
            }
            return;
        }
        case eg::InputEventKind::MouseMotion: {
            auto& motion = static_cast<eg::InputEventMouseMotion&>(*event);
            eg::Vector2 at = screen_position(motion, from_gui);
            // With the defaults, a press at y 300 ignores a motion to y 309 and accepts one to y
            // 311. begin_swipe moves the reference point, so during a swipe the zone lies around
            // the place where it began.
            if (std::abs(static_cast<double>(at.y) - swipe_mouse_start.y) < vertical_drag_threshold) {
                if (dead_zone_holds_whole_motion) return;
                at.y = swipe_mouse_start.y;
            }
            const int64_t now = tree_ticks_msec(container);
            // The comparison is strict, so exactly 8 pixels do not start a swipe. The new swipe
            // falls through to follow in the same event, with a distance of zero, and leaves the
            // offsets unchanged.
            if (look_for_swipe && (std::abs(at.x - swipe_mouse_start.x) > delta_for_swipe.x ||
                                   std::abs(at.y - swipe_mouse_start.y) > delta_for_swipe.y))
                begin_swipe(container, at, now);
            if (swiping) {
                follow(container, at, now);
                // Controls after this one see the motion at the corner, not under the finger.
                motion.position = eg::Vector2();
            }
            return;
        }
        default:
            return;
    }
}

void Swipe_Scroll::begin_swipe(eg::ScrollContainer& container, eg::Vector2 at, int64_t now) {
    swiping = true;
    look_for_swipe = false;
    swipe_start = scroll_offsets(container);
    swipe_mouse_start = at;
    // Drops samples of any earlier swipe; flick relies on the two lists having equal length and
    // matching indexes.
    swipe_mouse_times.assign(1, now);
    swipe_mouse_positions.assign(1, at);
}

void Swipe_Scroll::follow(eg::ScrollContainer& container, eg::Vector2 at, int64_t now) {
    const eg::Vector2 d = at - swipe_mouse_start;
    // Offsets are worked out from the swipe's start, not from the last motion, so truncation
    // errors do not add up. From offset 120, a pointer 7.6 pixels up the screen gives 120 - (-7) =
    // 127.
    container.set_h_scroll(static_cast<int>(std::trunc(swipe_start.x)) - static_cast<int>(std::trunc(d.x)));
    container.set_v_scroll(static_cast<int>(std::trunc(swipe_start.y)) - static_cast<int>(std::trunc(d.y)));
    swipe_mouse_times.push_back(now);
    swipe_mouse_positions.push_back(at);
}

void Swipe_Scroll::flick(eg::ScrollContainer& container, eg::Vector2 at, int64_t now) {
    swipe_mouse_times.push_back(now);
    swipe_mouse_positions.push_back(at);
    const eg::Vector2 source = scroll_offsets(container);
    const int64_t cutoff = tree_ticks_msec(container) - FLICK_WINDOW_MSEC;
    // Walks back from the sample just added to the oldest one still in the window. Released at
    // 1000 ms with samples at 880, 920 and 960, the cutoff is 900 and the distance is taken from
    // the 920 sample.
    size_t start = swipe_mouse_times.size() - 1;
    while (start > 0 && swipe_mouse_times[start - 1] >= cutoff) --start;
    const eg::Vector2 d = at - swipe_mouse_positions[start];
    const double length = std::sqrt(static_cast<double>(d.x) * d.x + static_cast<double>(d.y) * d.y);
    // A movement of 120 pixels glides for 0.12 s and reaches 120 * 0.12 * 15 = 216 pixels; from
    // 300 pixels on, the time stays at 0.3 s. A pointer that rested through the window gives zero
    // and no glide.
    const double duration = std::min(FLICK_MAX_SECONDS, length / 1000.0);
    if (duration > 0.0 && container.get_tree()) {
        const double reach = duration * FLICK_FACTOR;
        const int target_x = static_cast<int>(std::trunc(source.x - d.x * reach));
        const int target_y = static_cast<int>(std::trunc(source.y - d.y * reach));
        // Two glides alive at once would both write the scroll properties.
        if (glide_) glide_->kill();
        glide_ = container.create_tween();
        if (glide_) {
            // Both axes must glide together; in sequence, the vertical part would wait for the
            // horizontal one.
            glide_->set_parallel(true);
            glide_->tween_property(container, "scroll_horizontal", eg::Variant(target_x), duration);
            glide_->tween_property(container, "scroll_vertical", eg::Variant(target_y), duration);
        }
    }
    swiping = false;
    swipe_mouse_times.clear();
    swipe_mouse_positions.clear();
}

}  // namespace game
