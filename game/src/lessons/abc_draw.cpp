/*
 * Prepares the alphabet screen and loads its two narration clips, at once or as soon as they have
 * arrived. While a clip is on its way, _process looks for it at intervals and reports to
 * wait_for_clips each frame.
 */
#include "lessons/abc_draw.hpp"

#include <cmath>

#include "core/game_master.hpp"
#include "engine/audio/audio_stream.hpp"
#include "engine/core/class_db.hpp"
#include "engine/scene/resource_loader.hpp"
#include "world/world_services.hpp"

namespace game {

namespace {
constexpr double CHECK_EVERY = 0.25;  // seconds between looks for the clips
}  // namespace

EG_REGISTER_CLASS(ABC_Draw) {}

std::string ABC_Draw::alphabet_text() {
    std::string text;
    for (char c = 'A'; c <= 'Z'; ++c) {
        if (!text.empty()) text += ' ';
        text += c;
        // The distance from 'A' carries over to the small letters: 'B' is 1 after 'A', which gives
        // 'b'.
        text += static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

void ABC_Draw::_ready() {
    const bool waiting = clips_on_their_way();
    if (!waiting) load_clips();
    eg::WeakHandle<ABC_Draw> self(this);
    prepare_draw([self] {
        // The stream is read when the callback runs, not when it is made, so a clip loaded after
        // the wait is still the one played.
        if (ABC_Draw* screen = self.get()) screen->audio_state(screen->english_abc_stream, PLAY_VOLUME_DB);
    });
    set_strip_text(alphabet_text());
    if (!waiting) return;
    show_clips_waiting();
    set_process(true);
}

void ABC_Draw::_process(double delta_seconds) {
    if (!is_waiting_for_clips()) return;
    const double before = clip_check_seconds_;
    clip_check_seconds_ += delta_seconds;
    bool arrived = false;
    // The floors differ only in a frame that crosses a quarter second: going from 0.24 to 0.26
    // changes 0 to 1 and triggers a look, going from 0.26 to 0.28 does not.
    if (std::floor(before / CHECK_EVERY) != std::floor(clip_check_seconds_ / CHECK_EVERY) && !clips_on_their_way()) {
        load_clips();
        arrived = true;
    }
    wait_for_clips(delta_seconds, arrived);
}

bool ABC_Draw::clips_on_their_way() const {
    const eg::ResourceLoader* loader = world_loader(*this);
    // One clip still on its way is enough to wait. Without a loader nothing counts as on its way,
    // and _ready loads directly.
    return loader && (loader->is_on_its_way(ENGLISH_CLIP) || loader->is_on_its_way(SPANISH_CLIP));
}

void ABC_Draw::load_clips() {
    if (GameMaster* gm = world_master(*this)) {
        english_abc_stream = gm->load_audiostream(ENGLISH_CLIP);
        spanish_abc_stream = gm->load_audiostream(SPANISH_CLIP);
    }
}

}  // namespace game
