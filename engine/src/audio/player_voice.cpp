/*
 * Plays one stream at a time for an owner node, as a voice of the AudioServer that enter_tree
 * finds and exit_tree lets go. Settings are stored here first, so they hold while there is no
 * voice and go into the next play. A play asked for outside the tree waits in pending_ until
 * enter_tree. A voice_ of 0 means no voice.
 */
#include "engine/audio/player_voice.hpp"

#include "engine/core/log.hpp"
#include "engine/core/node.hpp"
#include "engine/core/scene_tree.hpp"

namespace eg {

PlayerVoice::PlayerVoice(Node& owner, std::function<void()> on_finished, Spatial spatial)
    : owner_(owner), on_finished_(std::move(on_finished)), spatial_(std::move(spatial)) {}

PlayerVoice::~PlayerVoice() { exit_tree(); }

void PlayerVoice::enter_tree(bool autoplay) {
    SceneTree* tree = owner_.get_tree();
    AudioServer* server = tree ? tree->get_service<AudioServer>() : nullptr;
    server_ = server;
    if (server) sync_id_ = server->add_frame_sync([this] { sync(); });
    // Comes after server_ is set, because play() needs it. A pending play and autoplay together
    // still start only one voice.
    if (pending_ || autoplay) {
        pending_ = false;
        play(pending_from_);
    }
}

// Stops first, while the server is still at hand to end the voice. A second call, as from the
// destructor, finds neither voice nor server.
void PlayerVoice::exit_tree() {
    stop();
    if (AudioServer* server = server_.get()) server->remove_frame_sync(sync_id_);
    sync_id_ = 0;
    server_.reset();
}

void PlayerVoice::set_stream(Ref<AudioStream> stream) {
    stop();
    stream_ = std::move(stream);
}

void PlayerVoice::set_volume_db(double volume_db) {
    volume_db_ = volume_db;
    if (AudioServer* server = server_.get()) server->set_volume_db(voice_, volume_db);
}

void PlayerVoice::set_pitch_scale(double pitch_scale) {
    // Written as a negation so that NaN is refused too; it would pass a plain `<= 0` test.
    if (!(pitch_scale > 0.0)) {
        log_error("'" + owner_.get_name() + "': pitch_scale must be above 0, not " + std::to_string(pitch_scale) + ".");
        return;
    }
    pitch_scale_ = pitch_scale;
    if (AudioServer* server = server_.get()) server->set_pitch_scale(voice_, pitch_scale);
}

void PlayerVoice::set_bus(std::string bus) {
    bus_ = std::move(bus);
    if (AudioServer* server = server_.get()) server->set_bus(voice_, bus_);
}

void PlayerVoice::set_stream_paused(bool paused) {
    stream_paused_ = paused;
    // Sends held() and not `paused`, so that unpausing does not start a voice whose owner may not
    // process.
    if (AudioServer* server = server_.get()) server->set_paused(voice_, held());
}

void PlayerVoice::play(double from_seconds) {
    stop();
    if (!stream_) return;
    if (!owner_.is_inside_tree()) {
        pending_ = true;
        pending_from_ = from_seconds;
        return;
    }
    AudioServer* server = server_.get();
    if (!server) {
        log_warning("'" + owner_.get_name() + "': the scene tree has no AudioServer; '" + stream_->get_path() + "' is not played.");
        return;
    }
    VoiceParams params;
    params.volume_db = volume_db_;
    params.pitch_scale = pitch_scale_;
    params.bus = bus_;
    params.paused = held();
    if (spatial_) std::tie(params.attenuation, params.pan) = spatial_();
    voice_ = server->play(stream_, params, from_seconds, [this] { voice_finished(); });
    if (voice_ == 0) {
        // Refused (the mixer said why): it ends now, unless something else is played first.
        const uint64_t serial = play_serial_;
        // Deferred, so that on_finished_ does not run inside play() itself. If the refused play
        // had serial 5 and another play() or stop() made it 6, this call does nothing.
        owner_.defer_call([this, serial] {
            if (serial == play_serial_ && voice_ == 0) voice_finished();
        });
    }
}

void PlayerVoice::stop() {
    // Counted up even without a voice, since that is what cancels a deferred ending.
    ++play_serial_;
    pending_ = false;
    if (voice_ == 0) return;
    if (AudioServer* server = server_.get()) server->stop(voice_);
    voice_ = 0;
}

bool PlayerVoice::is_playing() const {
    if (pending_) return true;
    AudioServer* server = server_.get();
    return server && server->is_playing(voice_);
}

double PlayerVoice::get_playback_position() const {
    AudioServer* server = server_.get();
    return server && voice_ ? server->get_position(voice_) : 0.0;
}

bool PlayerVoice::held() const { return stream_paused_ || !owner_.can_process(); }

// Asks again for the pause state and the spatial values, which can change without a call to this
// class.
void PlayerVoice::sync() {
    AudioServer* server = server_.get();
    if (!server || voice_ == 0) return;
    server->set_paused(voice_, held());
    if (spatial_) {
        auto [attenuation, pan] = spatial_();
        server->set_spatial(voice_, attenuation, pan);
    }
}

void PlayerVoice::voice_finished() {
    // Cleared before the callback, which may call play(): clearing it afterwards would lose the
    // new voice.
    voice_ = 0;
    if (on_finished_) on_finished_();
}

}  // namespace eg
