// The mixing engine: voices summed into buses, buses routed into "Master", stereo float out.
// The main thread talks to it only through two lock-free rings (commands in, "voice ended"
// events out) and per-voice status words; the driver calls mix() from its own thread or from
// the main thread. Everything is allocated up front: mix() never allocates, locks or waits.
//
// Sections: limits, MixerCommand, MixerEvent, VoiceStatus, AudioMixer.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/audio_stream_playback.hpp"
#include "engine/audio/spsc_ring.hpp"

namespace eg {

inline constexpr int MAX_VOICES = 128;
inline constexpr int MAX_BUSES = 16;
inline constexpr int MIX_BLOCK_FRAMES = 256;
// Length of the fades that keep starts, stops, pauses and level changes free of clicks.
inline constexpr double RAMP_SECONDS = 0.005;

// What the main thread asks of the mixer. `index` is a voice slot or a bus index.
struct MixerCommand {
    enum class Type : uint8_t {
        None,
        Play,        // start `playback` in slot `index` on `bus` with gains and `rate_ratio`
        Stop,        // fade out and end the voice
        SetPaused,   // `flag`: fade out and hold / fade back in
        SetGains,    // new left and right gains (volume, distance and balance together)
        SetPitch,    // new `rate_ratio` (source frames per output frame)
        SetBus,      // route the voice to `bus`
        SetBusGain,  // bus `index` gets `gain_l` as its linear gain
        SetBusSend,  // bus `index` sends into `bus` (an earlier bus)
    };
    Type type = Type::None;
    int index = 0;
    std::unique_ptr<AudioStreamPlayback> playback;
    float gain_l = 1.0f;
    float gain_r = 1.0f;
    double rate_ratio = 1.0;
    int bus = 0;
    bool flag = false;
};

// How a voice ended.
enum class VoiceEnd : uint8_t { Finished, Stopped };

// A voice that ended, with its final numbers; hands the reader back for the main thread to
// destroy (the mixing thread never frees memory).
struct MixerEvent {
    int slot = -1;
    VoiceEnd end = VoiceEnd::Finished;
    uint64_t frames_mixed = 0;
    float peak = 0.0f;
    double sum_squares = 0.0;
    std::unique_ptr<AudioStreamPlayback> playback;
};

// Live numbers of one voice slot, written by the mixer after every block it mixes.
struct VoiceStatus {
    std::atomic<double> position_seconds{0.0};
    std::atomic<uint64_t> frames_mixed{0};
    std::atomic<float> peak{0.0f};
    std::atomic<double> sum_squares{0.0};  // of the voice's output, both channels averaged
};

class AudioMixer {
public:
    // A mixer producing `mix_rate` frames per second.
    explicit AudioMixer(int mix_rate);
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    int get_mix_rate() const { return mix_rate_; }

    // --- Main thread ---

    // Queues `command` (moved from on success); false when the ring is full.
    bool send(MixerCommand& command) { return commands_.push(command); }
    // The oldest "voice ended" event, or empty.
    std::optional<MixerEvent> receive() { return events_.pop(); }
    // Live numbers of voice slot `slot` (0..MAX_VOICES-1); valid while the mixer lives.
    const VoiceStatus& status(int slot) const { return status_[static_cast<size_t>(slot)]; }
    // Output frames produced so far (the mixer's clock).
    uint64_t get_frames_mixed() const { return frames_out_.load(std::memory_order_relaxed); }

    // --- Mixing thread ---

    // Applies the waiting commands, then writes `frames` stereo frames (interleaved) to `out`.
    void mix(float* out, int frames);

private:
    struct Voice;
    struct Bus;

    int mix_rate_;
    int ramp_frames_;
    SpscRing<MixerCommand> commands_;
    SpscRing<MixerEvent> events_;
    std::vector<VoiceStatus> status_;
    std::vector<std::unique_ptr<Voice>> voices_;
    std::vector<std::unique_ptr<Bus>> buses_;
    std::vector<float> scratch_;  // one block of resampled voice output
    std::atomic<uint64_t> frames_out_{0};

    void apply(MixerCommand& command);
    void mix_block(float* out, int frames);
    void mix_voice(Voice& voice, int frames);
    void publish(int slot, Voice& voice);
    // Clears `bus` for this block the first time something is mixed into it.
    static void start_using(Bus& bus, int frames);
    void report_ended();
};

}  // namespace eg
