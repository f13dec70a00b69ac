// One voice's reader over a shared sound: hands out stereo frames at the sound's own rate,
// loops at the sound's loop mark. Made on the main thread, read by the mixer.
#pragma once

#include <cstdint>

namespace eg {

class AudioStreamPlayback {
public:
    virtual ~AudioStreamPlayback() = default;

    // Writes up to `frames` stereo frames (interleaved left, right) into `out`; returns how many
    // were written. Fewer than asked means the sound ended (never for a looping sound).
    // Never allocates or locks: it runs on the mixing thread.
    virtual int read(float* out, int frames) = 0;
    // Moves to `seconds` from the start (clamped into the sound).
    virtual void seek(double seconds) = 0;
    // The frame that the next read starts at.
    virtual int64_t get_position_frames() const = 0;
    // Frames in one pass of the sound.
    virtual int64_t get_length_frames() const = 0;
    // Where a loop restarts, in frames (0 when the sound does not loop).
    virtual int64_t get_loop_start_frames() const = 0;
    // Frames per second of the sound.
    virtual int get_mix_rate() const = 0;
};

}  // namespace eg
