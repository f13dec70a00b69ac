// The alphabet lesson while its narration is still downloading (in the browser, when the
// lesson is opened soon after the game starts): the play button breathes, a press of play is
// kept, and the narration starts once the clips are there.
#include <cmath>

#include "engine/ui/texture_button.hpp"
#include "lessons/scroll_drawing.hpp"

namespace game {

void Scroll_Drawing::show_clips_waiting() {
    waiting_for_clips_ = true;
    clip_wait_seconds_ = 0.0;
    if (eg::TextureButton* button = get_play_button()) play_rest_scale_ = button->get_scale();
}

void Scroll_Drawing::wait_for_clips(double delta_seconds, bool clips_arrived) {
    if (!waiting_for_clips_) return;
    eg::TextureButton* button = get_play_button();
    if (clips_arrived) {
        waiting_for_clips_ = false;
        if (button) button->set_scale(play_rest_scale_);
        use_arrived_clips();
        return;
    }
    clip_wait_seconds_ += delta_seconds;
    if (!button) return;
    const float breath = 1.0f + 0.08f * static_cast<float>(std::sin(clip_wait_seconds_ * 3.0));
    // About its middle, wherever the layout has put it.
    button->set_pivot_offset(button->get_size() * 0.5f);
    button->set_scale(play_rest_scale_ * breath);
}

}  // namespace game
