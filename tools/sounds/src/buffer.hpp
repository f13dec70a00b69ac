// A block of samples being composed: mono or stereo, and either a one-shot (sound past the
// end is dropped) or a loop (sound past the end wraps to the start, so the seam is seamless).
#pragma once

#include <cstddef>
#include <vector>

namespace eg::sound {

class Buffer {
public:
    // `seconds` long at SAMPLE_RATE; `channels` 1 or 2; `looping` wraps writes past the end.
    Buffer(double seconds, int channels, bool looping);

    // Number of frames (samples per channel).
    std::size_t frames() const { return frames_; }
    // 1 (mono) or 2 (stereo).
    int channels() const { return channels_; }
    // Whether writes past the end wrap around.
    bool looping() const { return looping_; }
    // Samples of one channel; valid while the buffer lives.
    std::vector<float>& channel(int c) { return data_[static_cast<std::size_t>(c)]; }
    const std::vector<float>& channel(int c) const { return data_[static_cast<std::size_t>(c)]; }

    // Adds `value` at `frame` (may be negative or past the end) to channel `c`.
    void add(long frame, int c, double value);
    // Adds a mono `value` at `frame`, panned (-1 left .. 1 right) with constant power.
    void add_panned(long frame, double value, double pan);
    // Frame index of a time in seconds.
    static long at(double seconds);

    // Largest absolute sample value.
    double peak() const;
    // Scales every sample so that the peak is `db` dBFS; a silent buffer stays silent.
    void normalize(double db);
    // Fades the first and last `seconds` in and out (one-shots only: no click at the ends).
    void fade_ends(double in_seconds, double out_seconds);

private:
    std::size_t frames_;
    int channels_;
    bool looping_;
    std::vector<std::vector<float>> data_;
};

}  // namespace eg::sound
