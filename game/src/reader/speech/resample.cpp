#include "reader/speech/resample.hpp"

#include <algorithm>
#include <cmath>

namespace game::speech {

namespace {
constexpr double PI = 3.14159265358979323846;
constexpr int TAPS = 16;  // zero crossings on each side of the interpolation kernel

double kernel(double x) {
    if (std::fabs(x) >= TAPS) return 0.0;
    double sinc = x == 0.0 ? 1.0 : std::sin(PI * x) / (PI * x);
    double window = 0.5 + 0.5 * std::cos(PI * x / TAPS);
    return sinc * window;
}
}  // namespace

std::vector<float> resample_to_44100(const std::vector<float>& samples, int from_rate) {
    if (from_rate == 44100 || samples.empty() || from_rate <= 0) return samples;
    double step = static_cast<double>(from_rate) / 44100.0;
    // Downsampling narrows the kernel to the new band; upsampling keeps the source band.
    double scale = std::min(1.0, 1.0 / step);
    long reach = static_cast<long>(std::ceil(TAPS / scale));
    // Kernel weights for PHASES fractional positions, so no sine is taken per sample.
    constexpr int PHASES = 256;
    std::vector<std::vector<double>> table(PHASES + 1);
    for (int p = 0; p <= PHASES; ++p)
        for (long k = -reach + 1; k <= reach; ++k)
            table[static_cast<std::size_t>(p)].push_back(
                scale * kernel((static_cast<double>(p) / PHASES - static_cast<double>(k)) * scale));
    std::size_t n = static_cast<std::size_t>(static_cast<double>(samples.size()) / step);
    std::vector<float> out(n);
    long last = static_cast<long>(samples.size()) - 1;
    for (std::size_t i = 0; i < n; ++i) {
        double pos = static_cast<double>(i) * step;
        long centre = static_cast<long>(std::floor(pos));
        const auto& weights =
            table[static_cast<std::size_t>(std::lround((pos - static_cast<double>(centre)) * PHASES))];
        double sum = 0.0;
        for (long k = -reach + 1, w = 0; k <= reach; ++k, ++w) {
            long at = centre + k;
            if (at < 0 || at > last) continue;
            sum += samples[static_cast<std::size_t>(at)] * weights[static_cast<std::size_t>(w)];
        }
        out[i] = static_cast<float>(sum);
    }
    return out;
}

}  // namespace game::speech
