// A node that plays one sound on a mixer bus, with a volume in dB and a pitch scale. The
// sound belongs to the node: it stops at once when the node is freed or leaves the tree, and
// stands still while the node cannot process (a paused tree).
#pragma once

#include <string>

#include "engine/audio/player_voice.hpp"
#include "engine/core/node.hpp"
#include "engine/core/signal.hpp"

namespace eg {

class AudioStreamPlayer : public Node {
    EG_CLASS(AudioStreamPlayer, Node)
public:
    AudioStreamPlayer();

    // The sound; setting it stops the one playing. Shared with every other user of its path.
    void set_stream(Ref<AudioStream> stream) { voice_.set_stream(std::move(stream)); }
    Ref<AudioStream> get_stream() const { return voice_.get_stream(); }
    // Loudness in dB: 0 plays the sound as recorded, negative is quieter.
    void set_volume_db(double volume_db) { voice_.set_volume_db(volume_db); }
    double get_volume_db() const { return voice_.get_volume_db(); }
    // Speed and pitch: 2 plays an octave higher in half the time. At or below 0: refused.
    void set_pitch_scale(double pitch_scale) { voice_.set_pitch_scale(pitch_scale); }
    double get_pitch_scale() const { return voice_.get_pitch_scale(); }
    // The mixer bus by name ("Master" by default); an unknown name plays on "Master".
    void set_bus(std::string bus) { voice_.set_bus(std::move(bus)); }
    std::string get_bus() const { return voice_.get_bus(); }
    // Starts playing when the node enters the tree.
    void set_autoplay(bool autoplay) { autoplay_ = autoplay; }
    bool is_autoplay_enabled() const { return autoplay_; }
    // Holds the sound where it is (true) or lets it go on.
    void set_stream_paused(bool paused) { voice_.set_stream_paused(paused); }
    bool get_stream_paused() const { return voice_.get_stream_paused(); }

    // Starts the sound from `from_position` seconds, restarting it if it plays.
    void play(double from_position = 0.0) { voice_.play(from_position); }
    // Stops the sound; "finished" is not raised.
    void stop() { voice_.stop(); }
    // True while the sound plays (paused included).
    bool is_playing() const { return voice_.is_playing(); }
    // playing as a property: true plays from the start, false stops.
    void set_playing(bool playing);
    // Seconds into the sound; 0 when nothing plays.
    double get_playback_position() const { return voice_.get_playback_position(); }

    // Raised on the main thread, during frame processing, when a sound that does not loop ends.
    Signal<> finished{this, "finished"};

protected:
    void on_enter_tree() override;
    void on_exit_tree() override;

private:
    bool autoplay_ = false;
    PlayerVoice voice_;
};

}  // namespace eg
