// A loaded sound, shared by every player of its path. It holds the samples (or the compressed
// bytes) and the loop mark; each playing voice reads it through its own AudioStreamPlayback.
#pragma once

#include <atomic>
#include <memory>

#include "engine/core/resource.hpp"

namespace eg {

class AudioStreamPlayback;

// The loop mark of a sound, shared with its voices (which may outlive the sound's last user).
struct AudioLoopMark {
    std::atomic<bool> loop{false};
    std::atomic<double> offset_seconds{0.0};
};

class AudioStream : public Resource {
    EG_CLASS(AudioStream, Resource)
public:
    // A fresh reader positioned at the start; null (with an error line) when it cannot decode.
    // The reader shares the samples and the loop mark, so it may outlive this object.
    virtual std::unique_ptr<AudioStreamPlayback> instantiate_playback() const = 0;
    // Length in seconds (one pass, loop or not).
    virtual double get_length() const = 0;
    // Sample frames per second of the recording.
    virtual int get_mix_rate() const = 0;
    // 1 (mono) or 2 (stereo).
    virtual int get_channels() const = 0;

    // The loop mark: when set, every voice of this sound jumps back to the loop offset at the
    // end instead of finishing. Safe to change while voices play (they see it at the seam).
    void set_loop(bool loop) { loop_mark_->loop.store(loop, std::memory_order_relaxed); }
    bool has_loop() const { return loop_mark_->loop.load(std::memory_order_relaxed); }
    // Where a loop starts again, in seconds from the start (clamped into the sound when used).
    void set_loop_offset(double seconds) { loop_mark_->offset_seconds.store(seconds, std::memory_order_relaxed); }
    double get_loop_offset() const { return loop_mark_->offset_seconds.load(std::memory_order_relaxed); }

protected:
    // For readers: the mark they follow.
    std::shared_ptr<const AudioLoopMark> loop_mark() const { return loop_mark_; }

private:
    std::shared_ptr<AudioLoopMark> loop_mark_ = std::make_shared<AudioLoopMark>();
};

}  // namespace eg
