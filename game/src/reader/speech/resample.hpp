// Resampling of spoken clips from espeak-ng's 22.05 kHz to the game's 44.1 kHz, with a
// windowed-sinc kernel: the mixer's own converter would leave images of the voice above 11 kHz.
#pragma once

#include <cstddef>
#include <vector>

namespace game::speech {

// Resamples mono `samples` from `from_rate` to 44100 Hz (windowed-sinc interpolation).
std::vector<float> resample_to_44100(const std::vector<float>& samples, int from_rate);

// The same for speech that comes in pieces: each piece's share of the work is done as it
// comes, and the whole gives exactly what resample_to_44100 gives for all the pieces at once.
class Resampler_To_44100 {
public:
    explicit Resampler_To_44100(int from_rate);
    // Adds the next piece and resamples what it completes.
    void add(const std::vector<float>& piece);
    // The whole, as if silence followed; the resampler is empty again.
    std::vector<float> finish();

private:
    // Resamples the output samples still to do: those whose kernel the input covers, or all
    // of them when the input is `last`.
    void run(bool last);

    int from_rate_;
    double step_ = 1.0;
    long reach_ = 0;
    bool unit_at_whole_ = false;  // upsampling: an output on an input sample is that sample
    std::vector<std::vector<double>> table_;
    std::vector<float> in_;               // the input that outputs still to come need
    long in_start_ = 0;                   // the place of in_'s first sample in the whole input
    std::vector<std::vector<float>> done_;  // the output so far, a piece per run
    std::size_t made_ = 0;                // output samples made
};

}  // namespace game::speech
