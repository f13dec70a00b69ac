/*
 * Exposes a sound player without a position and leaves the playback work to voice_, whose callback
 * emits the finished signal. Entering the tree hands the voice the autoplay flag, and leaving it
 * tells the voice to exit too.
 */
#include "engine/audio/audio_stream_player.hpp"

#include "engine/core/class_db.hpp"

namespace eg {

EG_REGISTER_CLASS(AudioStreamPlayer) {
    b.property("stream", &AudioStreamPlayer::get_stream, &AudioStreamPlayer::set_stream);
    b.property("volume_db", &AudioStreamPlayer::get_volume_db, &AudioStreamPlayer::set_volume_db);
    b.property("pitch_scale", &AudioStreamPlayer::get_pitch_scale, &AudioStreamPlayer::set_pitch_scale);
    b.property("bus", &AudioStreamPlayer::get_bus, &AudioStreamPlayer::set_bus);
    b.property("autoplay", &AudioStreamPlayer::is_autoplay_enabled, &AudioStreamPlayer::set_autoplay);
    b.property("stream_paused", &AudioStreamPlayer::get_stream_paused, &AudioStreamPlayer::set_stream_paused);
    // Writing this runs play() or stop() instead of setting a field.
    b.property("playing", &AudioStreamPlayer::is_playing, &AudioStreamPlayer::set_playing).not_stored();
    b.method("play", &AudioStreamPlayer::play);
    b.method("stop", &AudioStreamPlayer::stop);
    b.method("is_playing", &AudioStreamPlayer::is_playing);
    b.method("get_playback_position", &AudioStreamPlayer::get_playback_position);
    b.signal("finished");
}

// The callback captures this, so the voice must not outlive its player.
AudioStreamPlayer::AudioStreamPlayer() : voice_(*this, [this] { finished.emit(); }) {}

void AudioStreamPlayer::set_playing(bool playing) {
    if (playing) play();
    else stop();
}

void AudioStreamPlayer::on_enter_tree() {
    Node::on_enter_tree();
    voice_.enter_tree(autoplay_);
}

// Mirrors the entry order: the voice leaves before the base class does.
void AudioStreamPlayer::on_exit_tree() {
    voice_.exit_tree();
    Node::on_exit_tree();
}

}  // namespace eg
