// A positional player: as AudioStreamPlayer, and its loudness and balance follow its distance
// and direction from the listener (the centre of the current camera's view). Beyond
// max_distance pixels it is silent, though it goes on playing.
#pragma once

#include <string>
#include <utility>

#include "engine/audio/player_voice.hpp"
#include "engine/core/signal.hpp"
#include "engine/render/node_2d.hpp"

namespace eg {

class AudioStreamPlayer2D : public Node2D {
    EG_CLASS(AudioStreamPlayer2D, Node2D)
public:
    AudioStreamPlayer2D();

    // The sound; setting it stops the one playing. Shared with every other user of its path.
    void set_stream(Ref<AudioStream> stream) { voice_.set_stream(std::move(stream)); }
    Ref<AudioStream> get_stream() const { return voice_.get_stream(); }
    // Loudness in dB at the listener's position.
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
    // Distance in pixels at which the sound fades to nothing (2000 by default); at or below 0:
    // refused with an error line.
    void set_max_distance(double pixels);
    double get_max_distance() const { return max_distance_; }
    // How far to one side the balance swings for a given offset on the screen (1 by default;
    // 0 keeps it centred).
    void set_panning_strength(double strength);
    double get_panning_strength() const { return panning_strength_; }

    // Starts the sound from `from_position` seconds, restarting it if it plays.
    void play(double from_position = 0.0) { voice_.play(from_position); }
    // Stops the sound; "finished" is not raised.
    void stop() { voice_.stop(); }
    // True while the sound plays (paused or out of earshot included).
    bool is_playing() const { return voice_.is_playing(); }
    // playing as a property: true plays from the start, false stops.
    void set_playing(bool playing);
    // Seconds into the sound; 0 when nothing plays.
    double get_playback_position() const { return voice_.get_playback_position(); }

    // Loudness (0..1) and balance (-1 left .. 1 right) at the listener now.
    std::pair<float, float> compute_spatial() const;

    // Raised on the main thread, during frame processing, when a sound that does not loop ends.
    Signal<> finished{this, "finished"};

protected:
    void on_enter_tree() override;
    void on_exit_tree() override;

private:
    bool autoplay_ = false;
    double max_distance_ = 2000.0;
    double panning_strength_ = 1.0;
    PlayerVoice voice_;
};

}  // namespace eg
