/*
 * Adds a reverberated copy of a buffer to itself, sample by sample. The channels are averaged to
 * mono, and that one signal feeds a separate tank for each channel, whose delay lines differ
 * slightly in length so the tails differ. Inside a tank the combs run side by side and are summed,
 * then the all-passes run in series. All the state lives in the delay lines, so samples must go
 * through in time order.
 */
#include "reverb.hpp"

#include <array>
#include <vector>

namespace eg::sound {

namespace {

class Comb {
public:
    explicit Comb(std::size_t length) : line_(length, 0.0) {}
    double process(double x, double feedback, double damp) {
        // Reading before writing makes the delay exactly the line's length. The fed-back part goes
        // through a one-pole low-pass, so each trip round loses more treble; a damp of 0 feeds the
        // sample back unfiltered.
        double y = line_[pos_];
        low_ = y * (1.0 - damp) + low_ * damp;
        line_[pos_] = x + low_ * feedback;
        pos_ = (pos_ + 1) % line_.size();
        return y;
    }

private:
    std::vector<double> line_;
    std::size_t pos_ = 0;
    double low_ = 0.0;
};

class AllPass {
public:
    explicit AllPass(std::size_t length) : line_(length, 0.0) {}
    double process(double x) {
        double b = line_[pos_];
        line_[pos_] = x + b * 0.5;
        pos_ = (pos_ + 1) % line_.size();
        return b - x;
    }

private:
    std::vector<double> line_;
    std::size_t pos_ = 0;
};

// Tuning of the classic free reverb at 44.1 kHz; the right channel is spread a little.
constexpr std::array<std::size_t, 8> COMBS{1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<std::size_t, 4> ALLPASSES{556, 441, 341, 225};
constexpr std::size_t SPREAD = 23;

class Tank {
public:
    explicit Tank(std::size_t spread) {
        for (auto c : COMBS) combs_.emplace_back(c + spread);
        for (auto a : ALLPASSES) allpasses_.emplace_back(a + spread);
    }
    double process(double x, const ReverbSettings& s) {
        double y = 0.0;
        // The small input gain offsets the build-up in eight summed combs: for a steady input at
        // room 0.82 the sum is 8 * 0.015 / (1 - 0.82), about 0.67.
        for (auto& c : combs_) y += c.process(x * 0.015, s.room, s.damp);
        for (auto& a : allpasses_) y = a.process(y);
        return y;
    }

private:
    std::vector<Comb> combs_;
    std::vector<AllPass> allpasses_;
};

}  // namespace

void add_reverb(Buffer& buffer, const ReverbSettings& settings) {
    std::size_t n = buffer.frames();
    int channels = buffer.channels();
    std::vector<Tank> tanks;
    for (int c = 0; c < channels; ++c) tanks.emplace_back(c == 0 ? 0 : SPREAD);
    std::vector<std::vector<float>> dry;
    for (int c = 0; c < channels; ++c) dry.push_back(buffer.channel(c));
    // The tanks are not reset between passes; a loop's first pass only fills their lines and its
    // output is dropped.
    int passes = buffer.looping() ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        bool keep = pass == passes - 1;
        for (std::size_t i = 0; i < n; ++i) {
            double mono = 0.0;
            for (int c = 0; c < channels; ++c) mono += dry[static_cast<std::size_t>(c)][i];
            mono /= channels;
            for (int c = 0; c < channels; ++c) {
                double wet = tanks[static_cast<std::size_t>(c)].process(mono, settings);
                if (keep)
                    buffer.channel(c)[i] = static_cast<float>(
                        dry[static_cast<std::size_t>(c)][i] + settings.wet * wet);
            }
        }
    }
}

}  // namespace eg::sound
