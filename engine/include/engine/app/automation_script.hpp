// Timed input for automated runs: a JSON list of steps, each with a `frame` (counted from 0 at
// launch; steps of one frame run in list order) and one action:
//   "tap": [x, y]            a touch press and release there (plus the emulated mouse events)
//   "drag": [[x, y], ...]    a touch press at the first point, one drag a frame to each next
//                            point, and the release in the frame after the last one
//   "key": "ui_skip"/"Left"  an action (by its first key binding) or a key, pressed and released;
//                            with "down": true only pressed, with "up": true only released
//                            (either flag is true or false, nothing else)
//   "tap_node": "path"       a tap at the centre of that node's rectangle on screen; a path from
//                            the current scene's root, or a bare name found by the search by name;
//                            a node not there fails the run (exit status 1)
//   "screenshot": "PATH"     the frame saved as a PNG, after it is drawn
//   "dump": "PATH"           a tree dump, at the end of the frame
// Frames run from 0 to MAX_FRAME (about 19 days at 60 frames a second); a step beyond is
// refused, so that frame arithmetic never comes near the end of the integers.
// Input goes through Input::parse_input_event, the same path as the platform's events.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/variant.hpp"

namespace eg {

class Input;
class InputMap;
class SceneTree;
class NodeGeometry;
class FrameRenderer;

struct ScriptStep {
    enum class Kind { Tap, Drag, Key, TapNode, Screenshot, Dump };
    int64_t frame = 0;
    Kind kind = Kind::Tap;
    std::vector<Vector2> points;  // tap: one; drag: the path
    std::string text;             // key name or action, node path, file path
    bool down = true;             // key: press
    bool up = true;               // key: release
};

class AutomationScript {
public:
    // The last frame a step may name.
    static constexpr int64_t MAX_FRAME = 100'000'000;

    // Reads the script text; nullopt with one error line (naming `name` and the step) when it
    // is not a JSON list of well-formed steps, or names an unknown key or action in `map`.
    static std::optional<AutomationScript> parse(const std::string& text, const std::string& name, const InputMap& map);
    // As parse, from a file.
    static std::optional<AutomationScript> load(const std::string& path, const InputMap& map);

    // The last frame in which the script does anything (a drag's release included); -1 if empty.
    int64_t last_frame() const { return last_frame_; }
    const std::vector<ScriptStep>& steps() const { return steps_; }

    // Injects the input of `frame` (taps, drags, keys, node taps) into `input`; false when a
    // node tap found no such node, none on screen, or one whose centre lies outside `viewport`
    // (scrolled out of view: no finger could press it); each has logged its error line. An
    // empty viewport is not checked.
    bool run_input(int64_t frame, Input& input, const SceneTree& tree, const NodeGeometry* geometry,
                   Vector2 viewport = Vector2()) const;
    // Runs the screenshots and dumps of `frame`, after it is drawn; false when one of them
    // could not be written (each failure has logged its error line).
    bool run_output(int64_t frame, const SceneTree& tree, const NodeGeometry* geometry, FrameRenderer& renderer) const;

private:
    std::vector<ScriptStep> steps_;
    int64_t last_frame_ = -1;
};

}  // namespace eg
