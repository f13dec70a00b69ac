// The mixer service of the main thread: named buses, voices and what they play, the per-frame
// hook that keeps players in step and delivers "finished". Owned by the app, set as the
// AudioServer service of the scene tree. Either may be destroyed first: players hold it
// through a weak handle, and it notices a destroyed tree.
//
// Sections: making one, the scene tree, buses, voices, per-frame sync, what played.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_driver.hpp"
#include "engine/audio/audio_mixer.hpp"
#include "engine/audio/audio_stream.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/node.hpp"
#include "engine/core/object.hpp"

namespace eg {

class SceneTree;

// A voice's handle; 0 means "no voice".
using VoiceId = uint64_t;

// How a voice starts.
struct VoiceParams {
    double volume_db = 0.0;
    double pitch_scale = 1.0;
    std::string bus = "Master";
    bool paused = false;
    float attenuation = 1.0f;  // positional loudness, 0..1
    float pan = 0.0f;          // positional balance, -1 (left) .. 1 (right)
};

// One started voice, as the log keeps it.
struct VoiceRecord {
    VoiceId id = 0;
    std::string stream_path;
    std::string bus;
    double volume_db = 0.0;
    double pitch_scale = 1.0;
    double started_at = 0.0;  // seconds of mixed sound when it was asked for
    uint64_t frames_mixed = 0;
    float peak = 0.0f;
    double rms = 0.0;
    bool ended = false;
    bool finished = false;  // ended by reaching its end (not stopped)
};

class AudioServer : public Object {
    EG_CLASS(AudioServer, Object)
public:
    // --- Making one ---

    // A mixer on a new driver of `kind` at about `mix_rate` (44100 or 48000; the game's
    // sounds are 44100, which then need no resampling). A device that does not open falls
    // back to the silent driver after one warning line.
    static std::unique_ptr<AudioServer> create(AudioDriverKind kind, int mix_rate = 44100);
    // A mixer on `driver` (opened here, with the same fallback); for tests that keep a
    // headless driver to look at.
    explicit AudioServer(std::unique_ptr<AudioDriver> driver, int mix_rate = 44100);
    ~AudioServer() override;

    // The driver in use (the fallback after a failed device); valid while this lives.
    AudioDriver& get_driver() const { return *driver_; }
    // Output frames per second.
    int get_mix_rate() const { return mixer_->get_mix_rate(); }

    // --- The scene tree ---

    // Becomes `tree`'s AudioServer service and installs two frame hooks: before the per-frame
    // calls, mix_frame (players' pause and position, mixing on main-thread drivers); after the
    // frees at the end of the frame, deliver_ended ("finished").
    void attach(SceneTree& tree);
    // Takes the hooks and the service back; safe to call twice.
    void detach();
    // Brings the players' pause state and position to the mixer, then lets the driver mix
    // (main-thread drivers mix exactly `delta_seconds` of sound).
    void mix_frame(double delta_seconds);
    // Collects the voices that ended and runs their on_finished, one by one.
    void deliver_ended();
    // Both, for use without a tree.
    void update(double delta_seconds) {
        mix_frame(delta_seconds);
        deliver_ended();
    }

    // --- Buses ---

    // The game's layout: "Master", and "SFX", "Boot", "Narration" at 0 dB sending to "Master".
    static Variant default_bus_layout();
    // Replaces the buses from a description: an Array of Dictionaries
    // { "name", "volume_db" (0), "send" ("Master") }, or a Dictionary from name to such a
    // Dictionary or to a volume in dB. "Master" is always bus 0; a send that names no earlier
    // bus goes to "Master" (with a warning). False (layout unchanged) when it is not a description.
    bool set_bus_layout(const Variant& layout);
    // Number of buses, "Master" included.
    int get_bus_count() const { return static_cast<int>(buses_.size()); }
    // Name of bus `index`; empty when out of range.
    std::string get_bus_name(int index) const;
    // Index of the bus of that name, or -1.
    int get_bus_index(std::string_view name) const;
    // Volume of a bus in dB; unknown names log a warning and change nothing (read: 0).
    void set_bus_volume_db(std::string_view name, double volume_db);
    double get_bus_volume_db(std::string_view name) const;
    // The bus it sends into; empty for "Master" and unknown names.
    std::string get_bus_send(std::string_view name) const;

    // --- Voices ---

    // Starts `stream` from `from_seconds` with `params`; `on_finished` runs on the main thread,
    // in deliver_ended(), when a sound that does not loop reaches its end (never after stop()).
    // Returns 0 when nothing plays (null stream, undecodable, too many voices).
    VoiceId play(const Ref<AudioStream>& stream, const VoiceParams& params, double from_seconds = 0.0,
                 std::function<void()> on_finished = {});
    // Fades the voice out within a few ms; its on_finished never runs. Unknown ids are ignored.
    void stop(VoiceId id);
    // Holds the voice where it is (fading out within a few ms) or lets it go on.
    void set_paused(VoiceId id, bool paused);
    // The voice's own volume in dB; the change glides over a few ms.
    void set_volume_db(VoiceId id, double volume_db);
    // Speed and pitch together: 2 plays an octave higher in half the time. Kept in 0.01..16.
    void set_pitch_scale(VoiceId id, double pitch_scale);
    // Routes the voice to the bus of that name ("Master" when there is none, with a warning).
    void set_bus(VoiceId id, std::string_view bus);
    // Positional loudness (0..1) and balance (-1..1), worked out by the player.
    void set_spatial(VoiceId id, float attenuation, float pan);
    // True from play() until the voice ends or is stopped.
    bool is_playing(VoiceId id) const;
    // Where the voice is in its sound, in seconds (0 once it has ended, and for unknown ids).
    double get_position(VoiceId id) const;
    // Voices playing now.
    int get_playing_count() const;

    // --- Per-frame sync ---

    // Runs `sync` at the start of every mix_frame() until removed (players keep pause state and
    // position in step); returns an id for remove_frame_sync.
    uint64_t add_frame_sync(std::function<void()> sync);
    // Ends a sync; safe from inside a sync and for unknown ids.
    void remove_frame_sync(uint64_t id);

    // --- What played ---

    // The latest started voices, oldest first (at most 4096), with their numbers so far.
    const std::deque<VoiceRecord>& get_voice_log() const { return log_; }
    // The record of `id`, or null when it has left the log. Valid until the next play/update.
    const VoiceRecord* find_voice_record(VoiceId id) const;
    // Forgets the log (the voices play on).
    void clear_voice_log() { log_.clear(); }
    // Seconds of sound mixed so far.
    double get_time() const;

private:
    struct VoiceEntry {
        VoiceId id = 0;
        bool busy = false;     // the mixer holds the slot
        bool playing = false;  // not stopped, not ended
        bool paused = false;
        double volume_db = 0.0;
        double pitch_scale = 1.0;
        std::string bus;
        float attenuation = 1.0f;
        float pan = 0.0f;
        float sent_l = -1.0f;
        float sent_r = -1.0f;
        int stream_rate = 0;
        double final_position = 0.0;
        std::function<void()> on_finished;
    };
    struct BusEntry {
        std::string name;
        double volume_db = 0.0;
        int send = 0;
    };
    struct SyncEntry {
        uint64_t id;
        std::function<void()> fn;
    };

    std::unique_ptr<AudioMixer> mixer_;
    std::unique_ptr<AudioDriver> driver_;
    std::vector<VoiceEntry> voices_;
    uint64_t next_generation_ = 1;
    std::vector<BusEntry> buses_;
    std::set<std::string, std::less<>> warned_buses_;
    std::deque<MixerCommand> pending_;  // commands that found the ring full
    std::deque<VoiceRecord> log_;
    std::vector<SyncEntry> syncs_;
    uint64_t next_sync_id_ = 1;
    bool syncing_ = false;
    SceneTree* tree_ = nullptr;  // not owned; set between attach and detach
    WeakHandle<Node> tree_root_;  // dies with the tree
    uint64_t mix_hook_ = 0;
    uint64_t end_hook_ = 0;

    void send(MixerCommand command);
    void flush_pending();
    void drain_events(bool deliver);
    void refresh_log();
    VoiceEntry* entry(VoiceId id);
    const VoiceEntry* entry(VoiceId id) const;
    VoiceRecord* record(VoiceId id);
    int resolve_bus(std::string_view name);
    void send_gains(int slot, VoiceEntry& e);
    void send_bus_layout();
};

}  // namespace eg
