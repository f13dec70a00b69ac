// Turns one voice's source frames (at the sound's rate) into output frames at any ratio,
// with 4-point cubic (Catmull-Rom) interpolation. Owns a small window of source frames.
#pragma once

#include <array>
#include <cstdint>

namespace eg {

class AudioStreamPlayback;

class Resampler {
public:
    // Forgets the window; the next render starts at the reader's current frame.
    void reset();
    // Writes up to `frames` stereo output frames to `out`, reading from `source` as needed,
    // advancing `ratio` source frames per output frame. Returns the frames written: fewer
    // when the source ended. Never allocates.
    int render(AudioStreamPlayback& source, double ratio, float* out, int frames);
    // Source frames consumed since the last reset (fractional).
    double consumed() const { return consumed_; }
    // True once the source has ended and every frame of it has been played.
    bool finished() const { return finished_; }

private:
    static constexpr int WINDOW = 512;  // frames, history included
    std::array<float, WINDOW * 2> window_{};
    int count_ = 0;     // frames in the window
    int real_end_ = 0;  // after the source ended: index past its last frame
    int pos_ = 1;       // index of the frame being played (one frame of history before it)
    double frac_ = 0.0;
    double consumed_ = 0.0;
    bool source_ended_ = false;
    bool finished_ = false;

    // Keeps the frames from pos_-1 on and tops the window up from `source`.
    void refill(AudioStreamPlayback& source);
};

}  // namespace eg
