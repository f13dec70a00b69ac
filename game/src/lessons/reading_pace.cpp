#include "lessons/reading_pace.hpp"

#include <algorithm>

#include "engine/render/font.hpp"

namespace game {

std::vector<double> Reading_Pace::word_centres(const eg::Font& font, int size, const std::string& text) {
    std::vector<double> centres;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) {
            const double left = font.get_string_size(std::string_view(text).substr(0, start), size).x;
            const double right = font.get_string_size(std::string_view(text).substr(0, end), size).x;
            centres.push_back((left + right) * 0.5);
        }
        start = end + 1;
    }
    return centres;
}

double Reading_Pace::spoken_offset(int index, double pixels_per_frame) {
    const double seconds = FIRST_NAME_SECONDS + NAME_INTERVAL_SECONDS * index + NAME_MIDDLE_SECONDS;
    return seconds * FRAMES_PER_SECOND * pixels_per_frame;
}

double Reading_Pace::lead_space(const std::vector<double>& centres, double reading_point, double pixels_per_frame) {
    if (centres.empty()) return reading_point;
    // Split the earliest and the latest word evenly about the reading point.
    double lo = 0.0, hi = 0.0;
    for (size_t i = 0; i < centres.size(); ++i) {
        const double ahead = centres[i] - spoken_offset(static_cast<int>(i), pixels_per_frame);
        lo = i == 0 ? ahead : std::min(lo, ahead);
        hi = i == 0 ? ahead : std::max(hi, ahead);
    }
    return reading_point - (lo + hi) * 0.5;
}

double Reading_Pace::drift_seconds(const std::vector<double>& centres, int index, double lead, double reading_point,
                                   double pixels_per_frame) {
    if (index < 0 || index >= static_cast<int>(centres.size()) || pixels_per_frame <= 0.0) return 0.0;
    // The offset at which the word stands at the reading point, against the one at its name.
    const double at_point = lead + centres[static_cast<size_t>(index)] - reading_point;
    return (at_point - spoken_offset(index, pixels_per_frame)) / (FRAMES_PER_SECOND * pixels_per_frame);
}

}  // namespace game
