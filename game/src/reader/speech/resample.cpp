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
    if (table_.empty()) {
        out = std::move(in_);
    } else {
        run(true);
        size_t total = 0;
        for (const std::vector<float>& piece : done_) total += piece.size();
        out.reserve(total);
        for (const std::vector<float>& piece : done_) out.insert(out.end(), piece.begin(), piece.end());
    }
    in_.clear();
    in_start_ = 0;
    done_.clear();
    made_ = 0;
    return out;
}

void Resampler_To_44100::run(bool last) {
    if (table_.empty()) return;
    const long end = in_start_ + static_cast<long>(in_.size()) - 1;  // the last input sample so far
    const auto n = static_cast<std::size_t>(static_cast<double>(end + 1) / step_);
    const auto sample = [this, end](long at) { return at < 0 || at > end ? 0.0f : in_[static_cast<std::size_t>(at - in_start_)]; };
    std::vector<float> piece;
    piece.reserve(n - made_);
    for (; made_ < n; ++made_) {
        const double pos = static_cast<double>(made_) * step_;
        const auto centre = static_cast<long>(std::floor(pos));
        if (!last && centre + reach_ > end) break;  // its kernel needs input still to come
        const auto phase = static_cast<std::size_t>(std::lround((pos - static_cast<double>(centre)) * PHASES));
        if (unit_at_whole_ && (phase == 0 || phase == PHASES)) {
            // On an input sample when upsampling: the kernel takes that sample alone (the
            // other weights are rounding noise), half of the work at 22.05 to 44.1 kHz.
            piece.push_back(sample(centre + (phase == PHASES ? 1 : 0)));
            continue;
        }
        const auto& weights = table_[phase];
        double sum = 0.0;
        for (long k = -reach_ + 1, w = 0; k <= reach_; ++k, ++w) sum += sample(centre + k) * weights[static_cast<std::size_t>(w)];
        piece.push_back(static_cast<float>(sum));
    }
    if (!piece.empty()) done_.push_back(std::move(piece));
    // The input that no output still to come reaches is let go.
    const long needed = static_cast<long>(std::floor(static_cast<double>(made_) * step_)) - reach_ + 1;
    if (needed > in_start_) {
        const long drop = std::min<long>(needed - in_start_, static_cast<long>(in_.size()));
        in_.erase(in_.begin(), in_.begin() + drop);
        in_start_ += drop;
    }
}

}  // namespace game::speech
