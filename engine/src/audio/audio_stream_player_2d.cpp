/*
 * Plays a sound from a point in the 2D world, with voice_ doing the playback and calling back into
 * compute_spatial() for loudness and pan. Both are derived from the node's position relative to
 * the middle of its viewport, so moving either the node or the view changes the result. Tree entry
 * and exit are passed on to the voice.
 */
#include "engine/audio/audio_stream_player_2d.hpp"

#include <algorithm>

#include "engine/core/class_db.hpp"
#include "engine/core/log.hpp"
#include "engine/render/viewport.hpp"

namespace eg {

EG_REGISTER_CLASS(AudioStreamPlayer2D) {
    b.property("stream", &AudioStreamPlayer2D::get_stream, &AudioStreamPlayer2D::set_stream);
    b.property("volume_db", &AudioStreamPlayer2D::get_volume_db, &AudioStreamPlayer2D::set_volume_db);
    b.property("pitch_scale", &AudioStreamPlayer2D::get_pitch_scale, &AudioStreamPlayer2D::set_pitch_scale);
    b.property("bus", &AudioStreamPlayer2D::get_bus, &AudioStreamPlayer2D::set_bus);
    b.property("autoplay", &AudioStreamPlayer2D::is_autoplay_enabled, &AudioStreamPlayer2D::set_autoplay);
    b.property("stream_paused", &AudioStreamPlayer2D::get_stream_paused, &AudioStreamPlayer2D::set_stream_paused);
    b.property("max_distance", &AudioStreamPlayer2D::get_max_distance, &AudioStreamPlayer2D::set_max_distance);
    b.property("panning_strength", &AudioStreamPlayer2D::get_panning_strength, &AudioStreamPlayer2D::set_panning_strength);
    b.property("playing", &AudioStreamPlayer2D::is_playing, &AudioStreamPlayer2D::set_playing).not_stored();
    b.method("play", &AudioStreamPlayer2D::play);
    b.method("stop", &AudioStreamPlayer2D::stop);
    b.method("is_playing", &AudioStreamPlayer2D::is_playing);
    b.method("get_playback_position", &AudioStreamPlayer2D::get_playback_position);
    b.signal("finished");
}

AudioStreamPlayer2D::AudioStreamPlayer2D()
    : voice_(*this, [this] { finished.emit(); }, [this] { return compute_spatial(); }) {}

void AudioStreamPlayer2D::set_max_distance(double pixels) {
    // Written as a negated test so that NaN is refused as well; compute_spatial() divides by this
    // value.
    if (!(pixels > 0.0)) {
        log_error("'" + get_name() + "': max_distance must be above 0 pixels, not " + std::to_string(pixels) + ".");
        return;
    }
    max_distance_ = pixels;
}

// Negative strengths and NaN become 0, which centres the sound. There is no upper limit here
// because the pan itself is clamped later.
void AudioStreamPlayer2D::set_panning_strength(double strength) { panning_strength_ = std::max(0.0, strength); }

void AudioStreamPlayer2D::set_playing(bool playing) {
    if (playing) play();
    else stop();
}

// Returns {attenuation, pan}. Loudness falls in a straight line: at distance 500 with
// max_distance_ 2000 it is 0.75. Pan is the offset from the screen's middle as a share of its
// width: 250 right of centre on a 1000 wide view at strength 1 gives 0.25, and the right edge
// gives 0.5.
std::pair<float, float> AudioStreamPlayer2D::compute_spatial() const {
    Vector2 position = get_global_position();
    Viewport* viewport = get_viewport();
    Vector2 size = viewport ? viewport->get_size() : Vector2();
    Vector2 listener = viewport ? viewport->screen_to_world(size * 0.5f) : Vector2();
    double distance = position.distance_to(listener);
    // Stopping here also keeps the attenuation below from turning negative.
    if (distance >= max_distance_) return {0.0f, 0.0f};
    auto attenuation = static_cast<float>(1.0 - distance / max_distance_);
    float pan = 0.0f;
    // Without a viewport or a width there is nothing to divide by, so the pan stays centred.
    if (viewport && size.x > 0.0f) {
        Vector2 on_screen = viewport->world_to_screen(position) - size * 0.5f;
        pan = static_cast<float>(std::clamp(on_screen.x / size.x * panning_strength_, -1.0, 1.0));
    }
    return {attenuation, pan};
}

void AudioStreamPlayer2D::on_enter_tree() {
    Node2D::on_enter_tree();
    voice_.enter_tree(autoplay_);
}

void AudioStreamPlayer2D::on_exit_tree() {
    voice_.exit_tree();
    Node2D::on_exit_tree();
}

}  // namespace eg
