/*
 * Turns a JSON list of timed steps into touches, keys, screenshots and tree dumps, played back
 * against the frame counter. Parsing checks the whole list first, and one bad step rejects the
 * script. Playback then keeps no state of its own: on each call it walks all the steps and
 * compares their frame numbers with the one passed in, so a frame number that is never passed
 * loses its steps. Within a frame, input has to run before the tree is processed and output after
 * it is drawn. Both report a failed step by returning false, yet still carry out the remaining
 * ones.
 */
#include "engine/app/automation_script.hpp"

#include <cmath>

#include "engine/app/frame_renderer.hpp"
#include "engine/app/node_geometry.hpp"
#include "engine/app/tree_dump.hpp"
#include "engine/core/file_reader.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_event_key.hpp"
#include "engine/input/input_event_touch.hpp"
#include "engine/json/json_reader.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/gui.hpp"

namespace eg {
namespace {

using T = Variant::Type;

// Accepts exactly two numbers. The type and size are tested before the elements are touched, so
// the order of the conditions matters.
std::optional<Vector2> point_of(const Variant& v) {
    const Array& a = v.as_array();
    if (v.type() != T::Array || a.size() != 2 || !a[0].is_number() || !a[1].is_number()) return std::nullopt;
    return v.as_vector2();
}

void touch(Input& input, bool pressed, Vector2 at) { input.parse_input_event(InputEventScreenTouch::make(0, pressed, at)); }

// The event carries the new position and the distance from the previous point. Velocity assumes 60
// frames a second: a move of (5, 0) gives (300, 0) pixels per second.
void drag_to(Input& input, Vector2 from, Vector2 to) {
    auto d = std::make_shared<InputEventScreenDrag>();
    d->position = to;
    d->relative = to - from;
    d->velocity = d->relative * 60.0f;  // one drag a frame
    input.parse_input_event(d);
}

// An action name wins over a key name. The action is sent through its first key binding, so it
// travels as a real key event; an action with no key binding is pressed or released directly on
// the input instead.
void send_key(Input& input, const std::string& name, bool pressed) {
    const InputMap& map = *input.get_map();
    Key key = key_from_name(name);
    if (map.has_action(name)) {
        // Drops any key that happens to share the action's name, so that only the action's own
        // bindings decide.
        key = Key::None;
        for (const auto& binding : map.action_get_events(name))
            if (auto* k = dynamic_cast<const InputEventKey*>(binding.get())) {
                key = k->keycode;
                break;
            }
        if (key == Key::None) {
            if (pressed) input.action_press(name);
            else input.action_release(name);
            return;
        }
    }
    input.parse_input_event(InputEventKey::make(key, pressed));
}

// Looks the path up from the current scene's root first. Only a bare name, without a slash, is
// then searched for as a child; a path that does not resolve gives null, as does a tree with no
// current scene.
Node* find_target(const SceneTree& tree, const std::string& path) {
    Node* scene = tree.get_current_scene();
    if (!scene) return nullptr;
    if (Node* n = scene->get_node(path)) return n;
    if (path.find('/') == std::string::npos) return scene->find_child(path);
    return nullptr;
}

}  // namespace

std::optional<AutomationScript> AutomationScript::parse(const std::string& text, const std::string& name, const InputMap& map) {
    std::string error;
    std::optional<Variant> parsed = json::parse(text, &error);
    if (!parsed) {
        log_error("Script '" + name + "': not JSON (" + error + ").");
        return std::nullopt;
    }
    if (parsed->type() != T::Array) {
        log_error("Script '" + name + "': expected a list of steps.");
        return std::nullopt;
    }
    AutomationScript script;
    const Array& list = parsed->as_array();
    for (size_t i = 0; i < list.size(); ++i) {
        // Messages count steps from 1, so list index 0 is reported as step 1. The returned nullopt
        // becomes the result of the whole parse, dropping the steps already read.
        auto fail = [&](const std::string& why) {
            log_error("Script '" + name + "': step " + std::to_string(i + 1) + ": " + why + ".");
            return std::nullopt;
        };
        if (list[i].type() != T::Dictionary) return fail("a step is an object");
        const Dictionary& d = list[i].as_dictionary();
        const Variant& frame = d.get("frame");
        if (frame.type() != T::Int || frame.as_int() < 0 || frame.as_int() > MAX_FRAME)
            return fail("\"frame\" must be a whole number from 0 to " + std::to_string(MAX_FRAME));
        ScriptStep s;
        s.frame = frame.as_int();
        int actions = 0;
        // Counts the action keys present: a step with both tap and key counts 2 and is refused, as
        // is one with none. The last branch below relies on this when it takes whatever remains to
        // be a dump.
        for (const char* k : {"tap", "drag", "key", "tap_node", "screenshot", "dump"}) actions += d.has(k) ? 1 : 0;
        if (actions != 1) return fail("a step has exactly one of tap, drag, key, tap_node, screenshot, dump");
        int64_t last = s.frame;
        if (d.has("tap")) {
            std::optional<Vector2> p = point_of(d.get("tap"));
            if (!p) return fail("\"tap\" must be [x, y]");
            s.kind = ScriptStep::Kind::Tap;
            s.points.push_back(*p);
        } else if (d.has("drag")) {
            s.kind = ScriptStep::Kind::Drag;
            for (const Variant& v : d.get("drag").as_array()) {
                std::optional<Vector2> p = point_of(v);
                if (!p) return fail("\"drag\" must be a list of [x, y]");
                s.points.push_back(*p);
            }
            if (s.points.size() < 2) return fail("\"drag\" needs two points or more");
            // A drag takes one frame for each point and one more for the release. With frame 10
            // and 3 points it presses on 10, moves on 11 and 12 and releases on 13, so its last
            // frame is 13.
            last = s.frame + static_cast<int64_t>(s.points.size());
        } else if (d.has("key")) {
            s.kind = ScriptStep::Kind::Key;
            s.text = d.get("key").as_string();
            if (!map.has_action(s.text) && key_from_name(s.text) == Key::None)
                return fail("\"key\" names no action or key: '" + d.get("key").to_string() + "'");
            for (const char* flag : {"down", "up"})
                if (d.has(flag) && d.get(flag).type() != T::Bool)
                    return fail(std::string("\"") + flag + "\" must be true or false, not " + d.get(flag).to_string());
            bool down = d.get("down").as_bool(), up = d.get("up").as_bool();
            if (down && up) return fail("\"down\" and \"up\" together: leave both out to press and release");
            // Each flag switches off the other half: down alone only presses, up alone only
            // releases, and with neither set the step does both.
            s.down = !up;
            s.up = !down;
        } else {
            const char* key = d.has("tap_node") ? "tap_node" : d.has("screenshot") ? "screenshot" : "dump";
            s.kind = d.has("tap_node") ? ScriptStep::Kind::TapNode
                     : d.has("screenshot") ? ScriptStep::Kind::Screenshot : ScriptStep::Kind::Dump;
            if (d.get(key).type() != T::String || d.get(key).as_string().empty())
                return fail(std::string("\"") + key + "\" must be a text");
            s.text = d.get(key).as_string();
        }
        // Steps may be listed in any order, so the end of the script is the highest last frame and
        // not that of the final step.
        script.last_frame_ = std::max(script.last_frame_, last);
        script.steps_.push_back(std::move(s));
    }
    return script;
}

std::optional<AutomationScript> AutomationScript::load(const std::string& path, const InputMap& map) {
    Result<std::string> text = read_whole_file(path, FileKind::TEXT);
    if (!text) {
        log_error("Script '" + path + "': cannot open the file: " + text.reason() + ".");
        return std::nullopt;
    }
    return parse(*text, path, map);
}

bool AutomationScript::run_input(int64_t frame, Input& input, const SceneTree& tree, const NodeGeometry* geometry,
                                 Vector2 viewport) const {
    bool all_found = true;
    for (const ScriptStep& s : steps_) {
        switch (s.kind) {
            case ScriptStep::Kind::Tap:
                // This break leaves the switch and not the loop, so later steps still get their
                // turn.
                if (s.frame != frame) break;
                touch(input, true, s.points[0]);
                touch(input, false, s.points[0]);
                break;
            case ScriptStep::Kind::Drag: {
                // Progress comes from the frame difference alone. Before the drag starts it is
                // negative and after the release it exceeds n, and neither case matches a branch
                // below.
                int64_t i = frame - s.frame;
                int64_t n = static_cast<int64_t>(s.points.size());
                if (i == 0) touch(input, true, s.points[0]);
                else if (i > 0 && i < n) drag_to(input, s.points[static_cast<size_t>(i - 1)], s.points[static_cast<size_t>(i)]);
                else if (i == n) touch(input, false, s.points.back());
                break;
            }
            case ScriptStep::Kind::Key:
                if (s.frame != frame) break;
                if (s.down) send_key(input, s.text, true);
                if (s.up) send_key(input, s.text, false);
                break;
            case ScriptStep::Kind::TapNode: {
                if (s.frame != frame) break;
                Node* target = find_target(tree, s.text);
                if (!target) {
                    log_error("Script: tap_node: no node '" + s.text + "' in the current scene.");
                    all_found = false;
                    break;
                }
                // Without a geometry service no node has a rectangle, so the step fails just as it
                // does for a node that has none.
                std::optional<Rect2> rect = geometry ? geometry->global_rect(*target) : std::nullopt;
                if (!rect) {
                    log_error("Script: tap_node: '" + s.text + "' has no rectangle on screen.");
                    all_found = false;
                    break;
                }
                const Vector2 centre = rect->center();
                // A viewport with a zero side turns the bounds check off. Otherwise the right and
                // bottom edges count as outside: at width 375, a centre at x = 375 is refused.
                const bool checked = viewport.x > 0 && viewport.y > 0;
                if (checked && (centre.x < 0 || centre.y < 0 || centre.x >= viewport.x || centre.y >= viewport.y)) {
                    log_error("Script: tap_node: '" + s.text + "' lies off the screen (its centre is at (" +
                              std::to_string(std::lround(centre.x)) + ", " + std::to_string(std::lround(centre.y)) + ")).");
                    all_found = false;
                    break;
                }
                // A control that a finger could not press there (another control on top, or
                // its part of the tree paused): tapping would press whatever is on top.
                const Gui* gui = tree.get_service<Gui>();
                const auto* control = object_cast<const Control>(target);
                // Nodes that are not controls, and controls that ignore the mouse, skip this test
                // and are tapped at their centre regardless.
                if (gui && control && control->get_mouse_filter() != MouseFilter::Ignore && !gui->reaches(*control, centre)) {
                    const Control* on_top = gui->find_control_at(centre);
                    log_error("Script: tap_node: '" + s.text + "' is covered there (" +
                              (on_top ? "by '" + on_top->get_name() + "'" : std::string("it takes no taps now")) + "); nothing was tapped.");
                    all_found = false;
                    break;
                }
                touch(input, true, centre);
                touch(input, false, centre);
                break;
            }
            // Screenshots and dumps wait for run_output, once the frame has been drawn.
            default:
                break;
        }
    }
    return all_found;
}

// Runs the frame's steps in list order. A failed write only clears the result, so later pictures
// and dumps are still attempted.
bool AutomationScript::run_output(int64_t frame, const SceneTree& tree, const NodeGeometry* geometry,
                                  FrameRenderer& renderer) const {
    bool all_written = true;
    for (const ScriptStep& s : steps_) {
        if (s.frame != frame) continue;
        if (s.kind == ScriptStep::Kind::Screenshot && !renderer.save_screenshot(s.text)) all_written = false;
        if (s.kind == ScriptStep::Kind::Dump && !write_tree_dump(tree, geometry, frame, s.text)) all_written = false;
    }
    return all_written;
}

}  // namespace eg
