// Swipe_Scroll: the drag-and-flick handling that the touch scroll containers share. A press
// inside arms it, a motion past `delta_for_swipe` (outside the vertical dead zone) starts a
// swipe in which the content follows the pointer in whole pixels, and the button event that
// ends it glides the content on by the pointer's speed over its last 100 ms.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/input/input_event.hpp"

namespace eg {
class ScrollContainer;
class Tween;
}  // namespace eg

namespace game {

class Swipe_Scroll {
public:
    // Samples older than this before the release do not count for the flick's speed.
    static constexpr int64_t FLICK_WINDOW_MSEC = 100;
    // Longest glide, seconds.
    static constexpr double FLICK_MAX_SECONDS = 0.3;
    // Glide length per pixel of the last 100 ms's movement and second of glide.
    static constexpr double FLICK_FACTOR = 15.0;

    eg::Vector2 delta_for_swipe{8.0f, 8.0f};  // pixels the pointer must move to start a swipe
    bool look_for_swipe = false;              // armed by a press inside
    bool swiping = false;                     // the content follows the pointer
    eg::Vector2 swipe_start;                  // scroll offsets when the swipe began
    eg::Vector2 swipe_mouse_start;            // screen position of the press, then of the swipe's start
    std::vector<int64_t> swipe_mouse_times;   // milliseconds of the samples, oldest first
    std::vector<eg::Vector2> swipe_mouse_positions;
    double vertical_drag_threshold = 10.0;    // vertical dead zone, pixels
    // True: a motion inside the vertical dead zone is ignored whole (content that scrolls up
    // and down). False: only its vertical part is, so that a level swipe along a strip that
    // scrolls sideways is followed at once.
    bool dead_zone_holds_whole_motion = true;

    // Handles one input event for `container`. `from_gui`: the event came through the
    // interface stage (positions local, the screen position in global_position); otherwise
    // it is the application's event itself, in screen pixels. May mark the event handled.
    void handle(eg::ScrollContainer& container, const eg::Ref<eg::InputEvent>& event, bool from_gui);
    // The glide that ended the last swipe while it runs; null when none.
    const std::shared_ptr<eg::Tween>& get_glide() const { return glide_; }

private:
    std::shared_ptr<eg::Tween> glide_;

    void begin_swipe(eg::ScrollContainer& container, eg::Vector2 at, int64_t now);
    void follow(eg::ScrollContainer& container, eg::Vector2 at, int64_t now);
    void flick(eg::ScrollContainer& container, eg::Vector2 at, int64_t now);
};

// Milliseconds since start on the tree's clock (virtual in headless runs); 0 without one.
int64_t tree_ticks_msec(const eg::ScrollContainer& container);

}  // namespace game
