// The timing that ties the alphabet strip to its narration. The strip moves a fixed number of
// pixels a frame; the clip says one letter name after another. Each pair is put where the
// strip brings it to the reading point at the moment its name starts, from the names' onsets
// measured in the clip itself (a long name such as "uve doble" pushes the next one on).
#pragma once

#include <cstddef>
#include <vector>

namespace eg {
class AudioStream;
}  // namespace eg

namespace game {

struct Reading_Pace {
    static constexpr double FRAMES_PER_SECOND = 60.0;
    // Where a clip's names fall when they cannot be measured: one every 1.1 s after half a
    // second of quiet, each about 0.5 s long.
    static constexpr double FIRST_NAME_SECONDS = 0.5;
    static constexpr double NAME_INTERVAL_SECONDS = 1.1;
    static constexpr double NAME_SECONDS = 0.5;
    // The narration starts this long before its first name, so that play is answered at once
    // and the first pair, at the reading point when the lesson opens, is said as it leaves.
    static constexpr double LEAD_IN_SECONDS = 0.1;
    // Measuring: the level below which a clip is quiet (share of its loudest peak), and the
    // shortest quiet that parts two names.
    static constexpr double QUIET_SHARE = 0.05;
    static constexpr double PAUSE_SECONDS = 0.05;

    struct Name {
        double onset = 0.0;  // seconds into the clip
        double end = 0.0;
    };

    // The `count` names of `clip`, measured from its samples (an uncompressed clip); empty
    // when the clip is not one or does not hold that many names.
    static std::vector<Name> measure_names(const eg::AudioStream* clip, size_t count);
    // `count` names at the even pace above.
    static std::vector<Name> even_names(size_t count);
    // Seconds into the clip from which the narration starts.
    static double start_seconds(const std::vector<Name>& names);
    // The strip offset, in pixels, at which name `index` starts, at `pixels_per_frame`.
    static double offset_at_onset(const std::vector<Name>& names, size_t index, double pixels_per_frame);
    // Seconds by which a pair whose centre lies `centre` pixels into the content, with the
    // reading point `reading_point` pixels into the visible strip, reaches the reading point
    // after (positive) or before the start of its name `index`.
    static double drift_seconds(const std::vector<Name>& names, size_t index, double centre, double reading_point,
                                double pixels_per_frame);
};

}  // namespace game
