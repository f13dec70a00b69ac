// The part of a player node that talks to the mixer: its settings, the one voice it plays at
// a time, and the per-frame sync (the voice pauses while the node cannot process; positional
// players hand over loudness and balance). Shared by AudioStreamPlayer and AudioStreamPlayer2D.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/audio/audio_server.hpp"
#include "engine/audio/audio_stream.hpp"
#include "engine/core/handle.hpp"

namespace eg {

class Node;

class PlayerVoice {
public:
    // Loudness (0..1) and balance (-1..1) of a positional player, asked for every frame.
    using Spatial = std::function<std::pair<float, float>()>;

    // `owner` is the node this belongs to (and outlives it); `on_finished` runs on the main
    // thread when a sound that does not loop reaches its end.
    PlayerVoice(Node& owner, std::function<void()> on_finished, Spatial spatial = {});
    ~PlayerVoice();
    PlayerVoice(const PlayerVoice&) = delete;
    PlayerVoice& operator=(const PlayerVoice&) = delete;

    // The owner entered the tree: finds the tree's AudioServer, joins its frame sync, and
    // starts a play() asked for outside the tree (or autoplay).
    void enter_tree(bool autoplay);
    // The owner leaves the tree: the sound stops at once.
    void exit_tree();

    // Setting the sound stops the one playing.
    void set_stream(Ref<AudioStream> stream);
    const Ref<AudioStream>& get_stream() const { return stream_; }
    void set_volume_db(double volume_db);
    double get_volume_db() const { return volume_db_; }
    // Values at or below 0 are refused with an error line.
    void set_pitch_scale(double pitch_scale);
    double get_pitch_scale() const { return pitch_scale_; }
    void set_bus(std::string bus);
    const std::string& get_bus() const { return bus_; }
    void set_stream_paused(bool paused);
    bool get_stream_paused() const { return stream_paused_; }

    // Starts the sound from `from_seconds`, replacing one that plays. Outside the tree it
    // starts when the owner enters it. Without a sound nothing happens. A sound the mixer
    // refuses (too many at once, undecodable) ends at once: "finished" comes at the end of the
    // frame, so that a one-shot player does not wait for an end that never comes.
    void play(double from_seconds);
    // Stops at once; "finished" is not raised.
    void stop();
    // True while a sound plays (also while paused), or waits to start on entering the tree.
    bool is_playing() const;
    // Seconds into the sound; 0 when nothing plays.
    double get_playback_position() const;

private:
    Node& owner_;
    std::function<void()> on_finished_;
    Spatial spatial_;
    Ref<AudioStream> stream_;
    double volume_db_ = 0.0;
    double pitch_scale_ = 1.0;
    std::string bus_ = "Master";
    bool stream_paused_ = false;
    bool pending_ = false;  // play() asked for outside the tree
    double pending_from_ = 0.0;
    WeakHandle<AudioServer> server_;
    uint64_t sync_id_ = 0;
    VoiceId voice_ = 0;
    uint64_t play_serial_ = 0;  // every play() and stop() changes it; a refusal's late end checks it

    bool held() const;
    void sync();
    void voice_finished();
};

}  // namespace eg
