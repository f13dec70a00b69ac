/*
 * Plays random input into the game: taps, drags, held keys and single actions. run_input is the
 * entry point; it reports and restarts at set frames, and otherwise either carries on the gesture
 * under way or sometimes starts a new one. Drags and held keys last over several calls and keep
 * their state in members until end_gesture releases them, while the other gestures press and
 * release within one call. The random choices all draw from random_, so adding, dropping or moving
 * a draw changes everything that follows for the same seed.
 */
#include "engine/app/monkey_input.hpp"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "engine/app/node_geometry.hpp"
#include "engine/core/log.hpp"
#include "engine/core/node.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_event_key.hpp"
#include "engine/input/input_event_touch.hpp"
#include "engine/input/input_map.hpp"
#include "engine/ui/base_button.hpp"

namespace eg {
namespace {

void touch(Input& input, bool pressed, Vector2 at) { input.parse_input_event(InputEventScreenTouch::make(0, pressed, at)); }

void drag_to(Input& input, Vector2 from, Vector2 to) {
    auto d = std::make_shared<InputEventScreenDrag>();
    d->position = to;
    d->relative = to - from;
    // Speed per second for one step per 1/60 second: a step of 40 gives 2400.
    d->velocity = d->relative * 60.0f;
    input.parse_input_event(d);
}

// The key bound to `action`, pressed or released; the action itself where no key is bound.
void send_action(Input& input, const std::string& action, bool pressed) {
    // Only the first key bound is used. Press and release take the same path, so the key that went
    // down is the one that comes up as long as the bindings stay the same.
    for (const auto& binding : input.get_map()->action_get_events(action))
        if (auto* k = dynamic_cast<const InputEventKey*>(binding.get())) {
            input.parse_input_event(InputEventKey::make(k->keycode, pressed));
            return;
        }
    if (pressed) input.action_press(action);
    else input.action_release(action);
}

// A button a tap can aim at. It holds copies, so it does not point into the tree.
struct Target {
    Vector2 centre;
    std::string scene;  // the root of the scene the button came from
};

// Every enabled button drawn inside the screen, with its centre.
void collect_buttons(const Node& node, const NodeGeometry& geometry, Vector2 viewport, std::vector<Target>& out) {
    if (auto* button = dynamic_cast<const BaseButton*>(&node)) {
        if (button->is_visible_in_tree() && !button->is_disabled()) {
            if (std::optional<Rect2> r = geometry.global_rect(node)) {
                const Vector2 c = r->center();
                // The centre decides, as that is where the tap lands: a button partly off the
                // screen still counts. The far edges are outside, so in a width of 1280 a centre
                // at x 1280 is left out.
                if (r->size.x > 0 && r->size.y > 0 && c.x >= 0 && c.y >= 0 && c.x < viewport.x && c.y < viewport.y)
                    out.push_back({c, node.get_owner() ? node.get_owner()->get_name() : std::string()});
            }
        }
    }
    // Children are visited even when the node itself was passed over; each button is judged on its
    // own.
    for (int i = 0; i < node.get_child_count(); ++i) collect_buttons(*node.get_child(i), geometry, viewport, out);
}

const char* const kWalkActions[] = {"ui_left", "ui_right", "ui_up", "ui_down"};
const char* const kOtherActions[] = {"ui_skip", "ui_cancel"};

}  // namespace

double MonkeyInput::uniform() { return std::uniform_real_distribution<double>(0.0, 1.0)(random_); }

// A whole number from 0 to n - 1. For n of 1 or less it gives 0 without drawing from random_.
int64_t MonkeyInput::below(int64_t n) { return n <= 1 ? 0 : std::uniform_int_distribution<int64_t>(0, n - 1)(random_); }

// Buttons whose node has no owner are recorded under an empty name, which is left out here, so
// "none" can also mean that only such buttons were pressed.
std::string MonkeyInput::pressed_in() const {
    std::string names;
    for (const std::string& n : pressed_in_)
        if (!n.empty()) names += (names.empty() ? "" : " ") + n;
    return names.empty() ? "none" : names;
}

// The second number in statm is the resident size in pages: 2500 pages of 4096 bytes give 10000
// KiB. An unreadable file gives 0.
int64_t MonkeyInput::resident_kib() {
    std::ifstream statm("/proc/self/statm");
    int64_t size = 0, resident = 0;
    if (!(statm >> size >> resident)) return 0;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

void MonkeyInput::run_input(int64_t frame, Input& input, const SceneTree& tree, const NodeGeometry* geometry,
                            Vector2 viewport) {
    if (frame > 0 && frame % REPORT_EVERY == 0) {
        const Node* scene = tree.get_current_scene();
        log_print("Monkey: frame " + std::to_string(frame) + ", nodes " + std::to_string(tree.get_node_count()) +
                  ", resident " + std::to_string(resident_kib()) + " KiB, scene " +
                  (scene ? scene->get_name() : std::string("none")) + ", restarts " + std::to_string(restarts_) +
                  ", buttons pressed in " + pressed_in());
    }
    // Frame 0 is ruled out because 0 is a multiple of everything. The gesture must end before the
    // restart, or its finger or key would stay down into the new scene. pressed_in_ is kept, so
    // the choice of fresh scenes carries over.
    if (restart_ && frame > 0 && frame % RESTART_EVERY == 0) {
        end_gesture(input);
        ++restarts_;
        restart_();
        return;
    }
    if (gesture_ != Gesture::None) {
        continue_gesture(input);
        return;
    }
    // About seven gestures a second, as a busy child.
    if (uniform() < 1.0 / 8.0) start_gesture(input, tree, geometry, viewport);
}

void MonkeyInput::start_gesture(Input& input, const SceneTree& tree, const NodeGeometry* geometry, Vector2 viewport) {
    // Drawn before the kind of gesture is known, and so used up even when a key or a button is
    // chosen.
    const Vector2 anywhere(static_cast<float>(uniform()) * viewport.x, static_cast<float>(uniform()) * viewport.y);
    // The limits below add up: 55 in 100 are taps on a button, 20 drags, 15 held keys, 5 single
    // actions and 5 taps anywhere.
    const double pick = uniform();
    if (pick < 0.55) {
        std::vector<Target> buttons;
        // Without geometry or a current scene the list stays empty and the tap lands anywhere.
        if (geometry && tree.get_current_scene()) collect_buttons(*tree.get_current_scene(), *geometry, viewport, buttons);
        Vector2 at = anywhere;
        if (!buttons.empty()) {
            // A scene on screen, then one of its buttons: a lone button (the menu's credits) is
            // not drowned by a row of many (the characters). Scenes not pressed in yet come
            // first, so that a menu seen again after a restart shows what was missed.
            std::vector<std::string> scenes, fresh;
            // With one button in one scene and nine in another, the lone button is picked one time
            // in two and not one in ten.
            for (const Target& t : buttons)
                if (std::find(scenes.begin(), scenes.end(), t.scene) == scenes.end()) {
                    scenes.push_back(t.scene);
                    if (!pressed_in_.count(t.scene)) fresh.push_back(t.scene);
                }
            if (!fresh.empty()) scenes = fresh;
            // There is at least one scene here because buttons is not empty, and in_scene below
            // has at least one entry because the scene's name came from a button.
            const std::string& scene = scenes[static_cast<size_t>(below(static_cast<int64_t>(scenes.size())))];
            std::vector<const Target*> in_scene;
            for (const Target& t : buttons)
                if (t.scene == scene) in_scene.push_back(&t);
            const Target& t = *in_scene[static_cast<size_t>(below(static_cast<int64_t>(in_scene.size())))];
            at = t.centre;
            pressed_in_.insert(t.scene);
        }
        touch(input, true, at);
        touch(input, false, at);
    } else if (pick < 0.75) {
        // A drag, mostly slow (walking with the joystick), sometimes a fast flick.
        const bool flick = uniform() < 0.3;
        gesture_ = Gesture::Drag;
        // A flick lasts 3 to 6 frames, a slow drag 10 to 59. The last frame only lifts the finger,
        // so a flick of 3 frames at 40 a frame makes two steps and covers 80.
        frames_left_ = flick ? 3 + below(4) : 10 + below(50);
        at_ = anywhere;
        const float speed = flick ? 40.0f : 1.0f + static_cast<float>(uniform()) * 6.0f;
        const float angle = static_cast<float>(uniform() * 6.283185307179586);
        step_ = Vector2(std::cos(angle), std::sin(angle)) * speed;
        touch(input, true, at_);
    } else if (pick < 0.9) {
        gesture_ = Gesture::Key;
        frames_left_ = 5 + below(60);
        key_ = kWalkActions[below(4)];
        running_ = uniform() < 0.3;
        // Run goes down before the direction and comes up after it in end_gesture, so the whole
        // walk is a run.
        if (running_) send_action(input, "ui_run", true);
        send_action(input, key_, true);
    } else if (pick < 0.95) {
        const std::string action = kOtherActions[below(2)];
        send_action(input, action, true);
        send_action(input, action, false);
    } else {
        touch(input, true, anywhere);
        touch(input, false, anywhere);
    }
}

// Counts down first: while frames remain a drag moves one step and a held key just stays down. The
// call that reaches 0 ends the gesture.
void MonkeyInput::continue_gesture(Input& input) {
    if (--frames_left_ > 0) {
        if (gesture_ == Gesture::Drag) {
            const Vector2 next = at_ + step_;
            drag_to(input, at_, next);
            at_ = next;
        }
        return;
    }
    end_gesture(input);
}

// Does nothing when no gesture is under way, so the restart can call it without asking. The finger
// lifts at at_, the last place the drag reached.
void MonkeyInput::end_gesture(Input& input) {
    if (gesture_ == Gesture::Drag) touch(input, false, at_);
    if (gesture_ == Gesture::Key) {
        send_action(input, key_, false);
        if (running_) send_action(input, "ui_run", false);
    }
    gesture_ = Gesture::None;
}

}  // namespace eg
