// gui_scroll_container: a lesson's reading strip, a horizontal scroll container over one long
// line of text. Play scrolls it forward a fixed number of pixels per frame; with narration the
// strip starts, pauses and resumes the lesson's narration player with its scrolling. Any
// touch, click or wheel step on it stops both; the child can also drag and flick it by hand.
#pragma once

#include "engine/core/handle.hpp"
#include "engine/ui/scroll_container.hpp"
#include "ui/swipe_scroll.hpp"

namespace eg {
class AudioStreamPlayer;
class HScrollBar;
class Label;
}  // namespace eg

namespace game {

class gui_scroll_container : public eg::ScrollContainer {
    EG_CLASS(gui_scroll_container, eg::ScrollContainer)
public:
    // The end threshold is the bar's maximum over this.
    static constexpr double END_THRESHOLD_DIVISOR = 1.082;

    eg::WeakHandle<eg::AudioStreamPlayer> audio_stream_player;  // the lesson's narration player
    double scroll_speed = 1.0;            // base advance, pixels per frame
    double adjusted_scroll_speed = 0.0;   // extra advance set by the lesson, pixels per frame
    bool auto_scroll = false;
    bool completed = false;
    double last_scroll_bar_value = 0.0;   // where automatic scrolling last got to
    double adjusted_max_scroll_bar = 0.0; // the end threshold, measured once
    double narration_start_seconds = 0.0; // where the narration starts over: just before its first name
    Swipe_Scroll swipe;                   // drag and flick

    gui_scroll_container();

    // Start or resume narrated scrolling with `audio_player` (owned by the lesson).
    void init_audio_marquee(eg::AudioStreamPlayer* audio_player);
    // Start or resume silent scrolling.
    void init_marquee();
    // Measures the end threshold from the bar's maximum.
    void get_scroll_values();

    // The scroll offset in pixels: the horizontal bar's value.
    eg::HScrollBar* scroll_bar() const { return get_h_scroll_bar(); }
    double get_offset() const;
    void set_offset(double pixels);
    // "center_container/h_box_container/scroll_text"; null when missing.
    eg::Label* get_scroll_text() const;

    void _ready() override;
    void _process(double delta_seconds) override;

protected:
    void _gui_input(const eg::Ref<eg::InputEvent>& event) override;

private:
    bool threshold_measured_ = false;
    // Stops automatic scrolling and pauses the narration when `event` is a touch or a click.
    void pause_rule(const eg::InputEvent& event);
    bool narration_sounding() const;
    void restart(eg::AudioStreamPlayer& player) const;
};

}  // namespace game
