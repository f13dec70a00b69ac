/*
 * Mixes filtered noise into a buffer, either as a continuous bed or as a single enveloped burst.
 * Both add to what the buffer already holds, so calls can be layered. Both also draw from the
 * caller's random source, so changing the order or length of calls changes the noise of every
 * later one that shares it.
 */
#include "textures.hpp"

#include <cmath>
#include <vector>

#include "dsp.hpp"

namespace eg::sound {

void noise_bed(Buffer& out, Random& random, double q, const std::function<double(double)>& centre,
               const std::function<double(double)>& level) {
    std::size_t n = out.frames();
    int channels = out.channels();
    for (int c = 0; c < channels; ++c) {
        std::vector<double> source(n);
        // The noise is drawn once per channel so that both passes over a loop filter the same
        // samples; the second then starts from the filter state left by the loop's end.
        for (auto& x : source) x = random.noise();
        Biquad filter(Biquad::Kind::BANDPASS, centre(0.0), q);
        // The band-pass alone falls off slowly above its centre and lets a hiss through;
        // two low-poles a little above the centre keep the bed warm.
        OnePole soften1(centre(0.0) * 2.5), soften2(centre(0.0) * 2.5);
        int passes = out.looping() ? 2 : 1;
        for (int pass = 0; pass < passes; ++pass) {
            for (std::size_t i = 0; i < n; ++i) {
                double t = static_cast<double>(i) / SAMPLE_RATE;
                // Filter settings are refreshed only every 64 samples, while the level is
                // evaluated for each sample.
                if (i % 64 == 0) {
                    double centre_hz = centre(t);
                    filter.set(centre_hz, q);
                    soften1.set_cutoff(centre_hz * 2.5);
                    soften2.set_cutoff(centre_hz * 2.5);
                }
                double y = soften2.process(soften1.process(filter.process(source[i])));
                if (pass == passes - 1) {
                    out.channel(c)[i] += static_cast<float>(y * level(t));
                }
            }
        }
    }
}

void noise_burst(Buffer& out, Random& random, double start, double length, double centre,
                 double q, double attack, double gain, double pan) {
    Biquad filter(Biquad::Kind::BANDPASS, centre, q);
    long s = Buffer::at(start);
    long n = Buffer::at(length);
    for (long i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / SAMPLE_RATE;
        // The exponential is down to about 0.0067 at the end, not zero, so the last factor fades
        // out the final fifth: for a 1 s burst, from 0.8 s on.
        double env = smooth_step(t / attack) * std::exp(-5.0 * t / length) *
                     (1.0 - smooth_step((t - 0.8 * length) / (0.2 * length)));
        out.add_panned(s + i, gain * env * filter.process(random.noise()), pan);
    }
}

}  // namespace eg::sound
