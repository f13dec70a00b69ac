#include "reader/speech/resample.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace game::speech {

namespace {
constexpr double PI = 3.14159265358979323846;
constexpr int TAPS = 16;     // zero crossings on each side of the interpolation kernel
constexpr int PHASES = 256;  // kernel weights for so many fractional positions, so no sine is taken per sample

double kernel(double x) {
    if (std::fabs(x) >= TAPS) return 0.0;
    double sinc = x == 0.0 ? 1.0 : std::sin(PI * x) / (PI * x);
    double window = 0.5 + 0.5 * std::cos(PI * x / TAPS);
    return sinc * window;
}
}  // namespace

std::vector<float> resample_to_44100(const std::vector<float>& samples, int from_rate) {
    if (from_rate == 44100 || samples.empty() || from_rate <= 0) return samples;
    Resampler_To_44100 resampler(from_rate);
    resampler.add(samples);
    return resampler.finish();
}

Resampler_To_44100::Resampler_To_44100(int from_rate) : from_rate_(from_rate) {
    if (from_rate_ <= 0 || from_rate_ == 44100) return;
    step_ = static_cast<double>(from_rate_) / 44100.0;
    // Downsampling narrows the kernel to the new band; upsampling keeps the source band.
    const double scale = std::min(1.0, 1.0 / step_);
    reach_ = static_cast<long>(std::ceil(TAPS / scale));
    unit_at_whole_ = scale == 1.0;
    table_.resize(PHASES + 1);
    for (int p = 0; p <= PHASES; ++p)
        for (long k = -reach_ + 1; k <= reach_; ++k)
            table_[static_cast<std::size_t>(p)].push_back(
                scale * kernel((static_cast<double>(p) / PHASES - static_cast<double>(k)) * scale));
}

void Resampler_To_44100::add(const std::vector<float>& piece) {
    in_.insert(in_.end(), piece.begin(), piece.end());
    run(false);
}

std::vector<float> Resampler_To_44100::finish() {
    std::vector<float> out;
    if (from_rate_ <= 0 || from_rate_ == 44100) {
        out = std::move(in_);
    } else {
        run(true);
        out = std::move(out_);
    }
    in_.clear();
    out_.clear();
    return out;
}

void Resampler_To_44100::run(bool last) {
    if (table_.empty()) return;
    const auto n = static_cast<std::size_t>(static_cast<double>(in_.size()) / step_);
    const long end = static_cast<long>(in_.size()) - 1;
    for (std::size_t i = out_.size(); i < n; ++i) {
        const double pos = static_cast<double>(i) * step_;
        const auto centre = static_cast<long>(std::floor(pos));
        if (!last && centre + reach_ > end) break;  // its kernel needs input still to come
        const auto phase = static_cast<std::size_t>(std::lround((pos - static_cast<double>(centre)) * PHASES));
        if (unit_at_whole_ && (phase == 0 || phase == PHASES)) {
            // On an input sample when upsampling: the kernel takes that sample alone (the
            // other weights are rounding noise), half of the work at 22.05 to 44.1 kHz.
            const long at = centre + (phase == PHASES ? 1 : 0);
            out_.push_back(at <= end ? in_[static_cast<std::size_t>(at)] : 0.0f);
            continue;
        }
        const auto& weights = table_[phase];
        double sum = 0.0;
        for (long k = -reach_ + 1, w = 0; k <= reach_; ++k, ++w) {
            const long at = centre + k;
            if (at < 0 || at > end) continue;
            sum += in_[static_cast<std::size_t>(at)] * weights[static_cast<std::size_t>(w)];
        }
        out_.push_back(static_cast<float>(sum));
    }
}

}  // namespace game::speech
