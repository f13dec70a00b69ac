/*
 * Mixes voices into buses and buses into one clamped stereo output. mix applies the queued
 * commands, then works in blocks: each live voice is resampled, scaled by its gain ramps and added
 * to its bus, and the buses are folded down into bus 0. The queues, the status atomics and the
 * frame counter are the links to the other side; voices and buses belong to whichever thread runs
 * mix. A slot is freed once its end event is accepted, and that event also returns the playback.
 */
#include "engine/audio/audio_mixer.hpp"

#include <algorithm>
#include <cmath>

#include "audio/gain_ramp.hpp"
#include "audio/resampler.hpp"

namespace eg {

// One slot's state. active means the slot is taken; ended means it makes no more sound but still
// waits for report_ended to release it.
struct AudioMixer::Voice {
    bool active = false;
    std::unique_ptr<AudioStreamPlayback> playback;
    Resampler resampler;
    double rate_ratio = 1.0;
    int bus = 0;
    float gain_l = 1.0f;  // wanted gains, before pause and stop
    float gain_r = 1.0f;
    GainRamp ramp_l;
    GainRamp ramp_r;
    bool paused = false;
    bool stopping = false;
    bool ended = false;  // waiting for its event to be handed over
    VoiceEnd end = VoiceEnd::Finished;
    int64_t start_frame = 0;
    uint64_t frames_mixed = 0;
    float peak = 0.0f;
    double sum_squares = 0.0;

    bool silent_target() const { return paused || stopping; }
    // Pause and stop override the wanted gains without changing them, so resuming can ramp back to
    // the latest values.
    void aim(int ramp_frames) {
        ramp_l.set(silent_target() ? 0.0f : gain_l, ramp_frames);
        ramp_r.set(silent_target() ? 0.0f : gain_r, ramp_frames);
    }
    // Both ramps must have settled at zero; a ramp passing near zero on its way elsewhere does not
    // count.
    bool faded_out() const { return ramp_l.settled() && ramp_r.settled() && ramp_l.value == 0.0f && ramp_r.value == 0.0f; }
};

struct AudioMixer::Bus {
    std::vector<float> buffer;
    GainRamp gain;
    int send = 0;
    bool used = false;  // something was mixed into it in this block
};

AudioMixer::AudioMixer(int mix_rate)
    : mix_rate_(mix_rate),
      ramp_frames_(std::max(1, static_cast<int>(std::lround(mix_rate * RAMP_SECONDS)))),
      commands_(4096),
      events_(MAX_VOICES * 2),
      status_(MAX_VOICES),
      scratch_(MIX_BLOCK_FRAMES * 2) {
    for (int i = 0; i < MAX_VOICES; ++i) voices_.push_back(std::make_unique<Voice>());
    for (int i = 0; i < MAX_BUSES; ++i) {
        auto bus = std::make_unique<Bus>();
        bus->buffer.assign(MIX_BLOCK_FRAMES * 2, 0.0f);
        bus->gain.set(1.0f, 0);
        buses_.push_back(std::move(bus));
    }
}

AudioMixer::~AudioMixer() = default;

// Clears a bus on its first use in a block, so idle buses cost no clearing and later voices add to
// what is there.
void AudioMixer::start_using(Bus& bus, int frames) {
    if (bus.used) return;
    std::fill_n(bus.buffer.begin(), frames * 2, 0.0f);
    bus.used = true;
}

// Runs at the start of mix, before any block, so a command takes effect at a buffer boundary.
// Indices out of range are dropped.
void AudioMixer::apply(MixerCommand& c) {
    if (c.type == MixerCommand::Type::SetBusGain || c.type == MixerCommand::Type::SetBusSend) {
        if (c.index < 0 || c.index >= MAX_BUSES) return;
        Bus& bus = *buses_[static_cast<size_t>(c.index)];
        // A send must point to a lower index; anything else goes to bus 0. Bus 3 may send to 1,
        // but a send to 3 or 5 becomes 0. The single pass in mix_block relies on this.
        if (c.type == MixerCommand::Type::SetBusGain) bus.gain.set(c.gain_l, ramp_frames_);
        else bus.send = (c.bus >= 0 && c.bus < c.index) ? c.bus : 0;
        return;
    }
    if (c.index < 0 || c.index >= MAX_VOICES) return;
    Voice& v = *voices_[static_cast<size_t>(c.index)];
    switch (c.type) {
        case MixerCommand::Type::Play:
            if (v.active || !c.playback) return;  // the main thread never reuses a busy slot
            v = Voice{};
            v.active = true;
            v.playback = std::move(c.playback);
            v.resampler.reset();
            v.rate_ratio = c.rate_ratio > 0.0 ? c.rate_ratio : 1.0;
            v.bus = (c.bus >= 0 && c.bus < MAX_BUSES) ? c.bus : 0;
            v.gain_l = c.gain_l;
            v.gain_r = c.gain_r;
            v.paused = c.flag;
            v.start_frame = v.playback->get_position_frames();
            v.ramp_l.value = v.ramp_r.value = 0.0f;  // fade in from silence
            v.aim(ramp_frames_);
            publish(c.index, v);  // clear what the slot's last voice left there
            break;
        case MixerCommand::Type::Stop:
            // An ended voice has its outcome fixed already and only waits for its event to be
            // handed over.
            if (!v.active || v.ended) return;
            v.stopping = true;
            v.aim(ramp_frames_);
            if (v.frames_mixed == 0) {  // never heard: end at once
                v.ended = true;
                v.end = VoiceEnd::Stopped;
            }
            break;
        case MixerCommand::Type::SetPaused:
            if (!v.active || v.ended) return;
            v.paused = c.flag;
            v.aim(ramp_frames_);
            break;
        case MixerCommand::Type::SetGains:
            if (!v.active) return;
            v.gain_l = c.gain_l;
            v.gain_r = c.gain_r;
            v.aim(ramp_frames_);
            break;
        case MixerCommand::Type::SetPitch:
            if (v.active && c.rate_ratio > 0.0) v.rate_ratio = c.rate_ratio;
            break;
        case MixerCommand::Type::SetBus:
            if (v.active && c.bus >= 0 && c.bus < MAX_BUSES) v.bus = c.bus;
            break;
        default: break;
    }
}

// Ended voices are reported after the last block, so their totals include everything mixed in this
// call. The frame counter rises by the full request even when the output is silent.
void AudioMixer::mix(float* out, int frames) {
    while (auto command = commands_.pop()) apply(*command);
    int done = 0;
    while (done < frames) {
        int n = std::min(MIX_BLOCK_FRAMES, frames - done);
        mix_block(out + static_cast<ptrdiff_t>(done) * 2, n);
        done += n;
    }
    report_ended();
    frames_out_.fetch_add(static_cast<uint64_t>(frames), std::memory_order_relaxed);
}

// Adds one voice to its bus and decides whether it has ended. A paused voice keeps rendering until
// its fade is done, then holds its stream position.
void AudioMixer::mix_voice(Voice& v, int frames) {
    if (v.paused && v.faded_out()) {  // stands still, costs nothing
        if (v.stopping) {  // already silent: a stop ends it here, or its slot would never free
            v.ended = true;
            v.end = VoiceEnd::Stopped;
        }
        return;
    }
    // May yield fewer frames than asked for; only those are added, and the rest of the block stays
    // as it was.
    int got = v.resampler.render(*v.playback, v.rate_ratio, scratch_.data(), frames);
    Bus& bus = *buses_[static_cast<size_t>(v.bus)];
    start_using(bus, frames);
    float peak = v.peak;
    float squares = 0.0f;  // one block's worth: float is precise enough, the total is double
    float* dst = bus.buffer.data();
    const float* src = scratch_.data();
    int i = 0;
    // Runs while either gain is still moving; the next loop goes on from the same i with fixed
    // gains.
    for (; i < got && !(v.ramp_l.settled() && v.ramp_r.settled()); ++i) {
        float l = src[2 * i] * v.ramp_l.next();
        float r = src[2 * i + 1] * v.ramp_r.next();
        dst[2 * i] += l;
        dst[2 * i + 1] += r;
        peak = std::max(peak, std::max(std::fabs(l), std::fabs(r)));
        squares += l * l + r * r;
    }
    const float gl = v.ramp_l.value, gr = v.ramp_r.value;
    for (; i < got; ++i) {  // steady gains: the common case
        float l = src[2 * i] * gl;
        float r = src[2 * i + 1] * gr;
        dst[2 * i] += l;
        dst[2 * i + 1] += r;
        peak = std::max(peak, std::max(std::fabs(l), std::fabs(r)));
        squares += l * l + r * r;
    }
    v.peak = peak;
    // Halving averages the two channels per frame. A steady 0.5 on both adds 0.25 a frame, so the
    // root of the total over the frame count gives 0.5 again.
    v.sum_squares += 0.5 * static_cast<double>(squares);
    v.frames_mixed += static_cast<uint64_t>(got);
    if (v.resampler.finished()) {
        v.ended = true;
        // A stream that runs out during a stop's fade still counts as stopped.
        v.end = v.stopping ? VoiceEnd::Stopped : VoiceEnd::Finished;
    } else if (v.stopping && v.faded_out()) {
        v.ended = true;
        v.end = VoiceEnd::Stopped;
    }
}

void AudioMixer::mix_block(float* out, int frames) {
    // Resetting the flags makes start_using clear old samples before a bus is mixed into again.
    for (auto& bus : buses_) bus->used = false;
    for (size_t slot = 0; slot < voices_.size(); ++slot) {
        Voice& v = *voices_[slot];
        if (!v.active || v.ended) continue;
        mix_voice(v, frames);
        publish(static_cast<int>(slot), v);
    }
    // Buses send into earlier buses only, so one pass from the last reaches "Master".
    for (size_t b = buses_.size(); b-- > 1;) {
        Bus& bus = *buses_[b];
        if (!bus.used) continue;
        Bus& target = *buses_[static_cast<size_t>(bus.send)];
        start_using(target, frames);
        for (int i = 0; i < frames; ++i) {
            float g = bus.gain.next();
            target.buffer[2 * i] += bus.buffer[2 * i] * g;
            target.buffer[2 * i + 1] += bus.buffer[2 * i + 1] * g;
        }
    }
    Bus& master = *buses_[0];
    // Master's ramp advances even in silence, so a volume change is not left waiting for the next
    // sound. Clamping happens only here; buses may exceed full scale on the way.
    for (int i = 0; i < frames; ++i) {
        float g = master.gain.next();
        out[2 * i] = master.used ? std::clamp(master.buffer[2 * i] * g, -1.0f, 1.0f) : 0.0f;
        out[2 * i + 1] = master.used ? std::clamp(master.buffer[2 * i + 1] * g, -1.0f, 1.0f) : 0.0f;
    }
}

// Stores the voice's figures for other threads to read. The atomics are relaxed, so a reader may
// see values from two different blocks together.
void AudioMixer::publish(int slot, Voice& v) {
    VoiceStatus& s = status_[static_cast<size_t>(slot)];
    double position = static_cast<double>(v.start_frame) + v.resampler.consumed();
    int64_t length = v.playback->get_length_frames();
    // The consumed count keeps growing across loops and is folded back here. With length 1000 and
    // loop start 200, position 1100 becomes 200 + (100 mod 800) = 300. A loop start at the length
    // leaves the position at the end.
    if (length > 0 && position >= static_cast<double>(length)) {
        int64_t loop_start = v.playback->get_loop_start_frames();
        double loop_length = static_cast<double>(length - loop_start);
        position = loop_length > 0.0 ? static_cast<double>(loop_start) + std::fmod(position - static_cast<double>(length), loop_length)
                                     : static_cast<double>(length);
    }
    s.position_seconds.store(position / v.playback->get_mix_rate(), std::memory_order_relaxed);
    s.frames_mixed.store(v.frames_mixed, std::memory_order_relaxed);
    s.peak.store(v.peak, std::memory_order_relaxed);
    s.sum_squares.store(v.sum_squares, std::memory_order_relaxed);
}

// Hands over each ended voice with its totals and its playback, so the playback need not be
// destroyed on the mixing thread.
void AudioMixer::report_ended() {
    for (size_t slot = 0; slot < voices_.size(); ++slot) {
        Voice& v = *voices_[slot];
        if (!v.active || !v.ended) continue;
        MixerEvent event;
        event.slot = static_cast<int>(slot);
        event.end = v.end;
        event.frames_mixed = v.frames_mixed;
        event.peak = v.peak;
        event.sum_squares = v.sum_squares;
        event.playback = std::move(v.playback);
        if (!events_.push(event)) {  // full: keep the voice and try again next time
            v.playback = std::move(event.playback);
            return;
        }
        // Cleared only after the push succeeded; until then the slot refuses a new Play.
        v.active = false;
    }
}

}  // namespace eg
