#include "lessons/reading_pace.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_stream_wav.hpp"

namespace game {

std::vector<Reading_Pace::Name> Reading_Pace::measure_names(const eg::AudioStream* clip, size_t count) {
    auto* wav = dynamic_cast<const eg::AudioStreamWAV*>(clip);
    if (!wav || count == 0 || wav->get_mix_rate() <= 0) return {};
    const std::vector<float>& samples = wav->get_samples();
    const size_t channels = static_cast<size_t>(std::max(1, wav->get_channels()));
    const double rate = wav->get_mix_rate();
    // The loudest peak of every 10 ms, from every eighth sample: a voice's level shows as well
    // that way, and a lesson opens without reading half a minute of sound in full.
    const size_t window = std::max<size_t>(1, static_cast<size_t>(rate / 100.0)) * channels;
    const size_t stride = std::min<size_t>(8, window);
    std::vector<float> peaks;
    peaks.reserve(samples.size() / window + 1);
    for (size_t at = 0; at < samples.size(); at += window) {
        float peak = 0.0f;
        const size_t stop = std::min(samples.size(), at + window);
        for (size_t i = at; i < stop; i += stride) peak = std::max(peak, std::abs(samples[i]));
        peaks.push_back(peak);
    }
    const float loudest = peaks.empty() ? 0.0f : *std::max_element(peaks.begin(), peaks.end());
    if (loudest <= 0.0f) return {};
    const float quiet = loudest * static_cast<float>(QUIET_SHARE);
    const double step = static_cast<double>(window / channels) / rate;
    // Sounding stretches, then the closest ones joined until there are as many as names (the
    // short gaps inside a name of two words go first).
    std::vector<Name> parts;
    for (size_t i = 0; i < peaks.size(); ++i) {
        if (peaks[i] <= quiet) continue;
        const double t = static_cast<double>(i) * step;
        if (parts.empty() || t - parts.back().end > PAUSE_SECONDS) parts.push_back({t, t + step});
        else parts.back().end = t + step;
    }
    if (parts.size() < count) return {};
    while (parts.size() > count) {
        size_t closest = 0;
        for (size_t i = 1; i + 1 < parts.size(); ++i)
            if (parts[i + 1].onset - parts[i].end < parts[closest + 1].onset - parts[closest].end) closest = i;
        parts[closest].end = parts[closest + 1].end;
        parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(closest) + 1);
    }
    return parts;
}

std::vector<Reading_Pace::Name> Reading_Pace::even_names(size_t count) {
    std::vector<Name> names;
    for (size_t i = 0; i < count; ++i) {
        const double onset = FIRST_NAME_SECONDS + NAME_INTERVAL_SECONDS * static_cast<double>(i);
        names.push_back({onset, onset + NAME_SECONDS});
    }
    return names;
}

double Reading_Pace::start_seconds(const std::vector<Name>& names) {
    return names.empty() ? 0.0 : std::max(0.0, names.front().onset - LEAD_IN_SECONDS);
}

double Reading_Pace::offset_at_onset(const std::vector<Name>& names, size_t index, double pixels_per_frame) {
    if (index >= names.size()) return 0.0;
    return (names[index].onset - start_seconds(names)) * FRAMES_PER_SECOND * pixels_per_frame;
}

double Reading_Pace::drift_seconds(const std::vector<Name>& names, size_t index, double centre, double reading_point,
                                   double pixels_per_frame) {
    if (index >= names.size() || pixels_per_frame <= 0.0) return 0.0;
    // The offset at which the pair stands at the reading point, against the one at its name.
    return (centre - reading_point - offset_at_onset(names, index, pixels_per_frame)) / (FRAMES_PER_SECOND * pixels_per_frame);
}

}  // namespace game
