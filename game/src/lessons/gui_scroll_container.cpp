#include "lessons/gui_scroll_container.hpp"

#include "engine/audio/audio_stream_player.hpp"
#include "engine/core/class_db.hpp"
#include "engine/input/input_event_mouse.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/scroll_bar.hpp"

namespace game {

EG_REGISTER_CLASS(gui_scroll_container) {
    b.field("scroll_speed", &gui_scroll_container::scroll_speed);
    b.field("adjusted_scroll_speed", &gui_scroll_container::adjusted_scroll_speed);
    b.field("auto_scroll", &gui_scroll_container::auto_scroll).not_stored();
    b.field("completed", &gui_scroll_container::completed).not_stored();
    b.field("last_scroll_bar_value", &gui_scroll_container::last_scroll_bar_value).not_stored();
    b.field("adjusted_max_scroll_bar", &gui_scroll_container::adjusted_max_scroll_bar).not_stored();
    b.method("init_marquee", &gui_scroll_container::init_marquee);
    b.method("get_scroll_values", &gui_scroll_container::get_scroll_values);
}

gui_scroll_container::gui_scroll_container() {
    // What the strip does not consume goes on to its parents.
    set_mouse_filter(eg::MouseFilter::Pass);
    // The strip scrolls sideways: a finger's up-and-down wobble must not hold back its swipe.
    swipe.dead_zone_holds_whole_motion = false;
}

eg::Label* gui_scroll_container::get_scroll_text() const {
    return get_node_as<eg::Label>("center_container/h_box_container/scroll_text");
}

double gui_scroll_container::get_offset() const { return scroll_bar()->get_value(); }

void gui_scroll_container::set_offset(double pixels) { scroll_bar()->set_value(pixels); }

void gui_scroll_container::_ready() {
    set_process(true);
    // Measured once, at the end of the first frame, when the content has its size.
    eg::WeakHandle<gui_scroll_container> self(this);
    call_deferred([self] {
        if (gui_scroll_container* strip = self.get()) strip->get_scroll_values();
    });
}

void gui_scroll_container::get_scroll_values() {
    if (threshold_measured_) return;
    threshold_measured_ = true;
    // The content's width as the text now stands, whatever sorts are still queued.
    sort_now();
    adjusted_max_scroll_bar = scroll_bar()->get_max() / END_THRESHOLD_DIVISOR;
}

void gui_scroll_container::_process(double) {
    if (!auto_scroll) return;
    // Per frame, not per second: the pace is counted in frames.
    set_offset(get_offset() + scroll_speed + adjusted_scroll_speed);
    if (get_offset() > adjusted_max_scroll_bar) completed = true;
    last_scroll_bar_value = get_offset();
}

bool gui_scroll_container::narration_sounding() const {
    const eg::AudioStreamPlayer* player = audio_stream_player.get();
    return player && player->is_playing() && !player->get_stream_paused();
}

void gui_scroll_container::pause_rule(const eg::InputEvent& event) {
    const eg::InputEventKind kind = event.kind();
    if (kind != eg::InputEventKind::MouseButton && kind != eg::InputEventKind::ScreenTouch &&
        kind != eg::InputEventKind::ScreenDrag)
        return;
    auto_scroll = false;
    if (narration_sounding()) audio_stream_player.get()->set_stream_paused(true);
}

void gui_scroll_container::_gui_input(const eg::Ref<eg::InputEvent>& event) {
    if (!event) return;
    pause_rule(*event);
    swipe.handle(*this, event, true);
}

void gui_scroll_container::restart(eg::AudioStreamPlayer& player) const {
    player.play(narration_start_seconds);
    player.set_stream_paused(false);
}

void gui_scroll_container::init_audio_marquee(eg::AudioStreamPlayer* audio_player) {
    audio_stream_player = eg::WeakHandle<eg::AudioStreamPlayer>(audio_player);
    eg::AudioStreamPlayer* player = audio_stream_player.get();
    if (get_offset() == 0.0) {
        if (player) restart(*player);
    } else if (!narration_sounding()) {
        // A paused narration goes on where it stopped; a stopped one (the language changed)
        // has nothing to go on from and starts over, so that play is always heard.
        if (player && player->is_playing()) player->set_stream_paused(false);
        else if (player) restart(*player);
        set_offset(last_scroll_bar_value);
    }
    if (completed) {
        set_offset(0.0);
        if (player) restart(*player);
        completed = false;
    }
    auto_scroll = true;
}

void gui_scroll_container::init_marquee() {
    auto_scroll = true;
    if (completed) {
        set_offset(0.0);
        completed = false;
    }
}

}  // namespace game
