// The timing that ties the alphabet strip to its narration: the clips speak one letter name
// every 1.1 s after half a second of quiet, and the strip moves 2 pixels a frame, so a
// letter pair should pass the reading point every 132 pixels. These helpers measure where the
// pairs of a text fall and the space to put before them.
#pragma once

#include <string>
#include <vector>

#include "engine/core/resource.hpp"

namespace eg {
class Font;
}  // namespace eg

namespace game {

struct Reading_Pace {
    static constexpr double FRAMES_PER_SECOND = 60.0;
    static constexpr double FIRST_NAME_SECONDS = 0.5;   // quiet before the first name
    static constexpr double NAME_INTERVAL_SECONDS = 1.1; // one name every 1.1 s
    static constexpr double NAME_MIDDLE_SECONDS = 0.35;  // from a name's start to its middle

    // The centre of each space-separated word of `text` in pixels from its start, with
    // `font` at `size` (kerning included, as the label draws it).
    static std::vector<double> word_centres(const eg::Font& font, int size, const std::string& text);
    // The strip offset, in pixels, when word `index` is half spoken at `pixels_per_frame`.
    static double spoken_offset(int index, double pixels_per_frame);
    // The space before the text that brings each word's centre to `reading_point` (pixels from
    // the strip's visible left edge) while it is half spoken, the earliest word as early as
    // the latest is late (the words' widths differ, the names come evenly).
    static double lead_space(const std::vector<double>& centres, double reading_point, double pixels_per_frame);
    // Seconds by which word `index` reaches the reading point after (positive) or before its
    // name, with `lead` before the text.
    static double drift_seconds(const std::vector<double>& centres, int index, double lead, double reading_point,
                                double pixels_per_frame);
};

}  // namespace game
