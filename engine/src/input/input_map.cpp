/*
 * Holds the named actions, each with a deadzone and a list of bindings, and decides which actions
 * an event belongs to. The actions are filled from settings, from the built-in defaults or one by
 * one, and these routes all add to what is already there. event_is_action does the matching by
 * asking the event to test itself against the bindings; collect_matches, which Input uses, and
 * actions_of run it over the whole map.
 */
#include "engine/input/input_map.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/input/input_event_key.hpp"
#include "engine/input/input_event_mouse.hpp"
#include "engine/input/input_event_touch.hpp"

namespace eg {
namespace {

// action_get_events returns a reference, so an unknown action needs an empty list that outlives
// the call.
const std::vector<std::shared_ptr<InputEvent>>& no_events() {
    static const std::vector<std::shared_ptr<InputEvent>> none;
    return none;
}

// One binding from its settings form; null (with `why` set) when it cannot be read.
std::shared_ptr<InputEvent> binding_from(const Variant& entry, std::string& why) {
    const Dictionary& d = entry.as_dictionary();
    const std::string& type = d.get("type").as_string();
    if (type == "key") {
        Key key = key_from_name(d.get("key").as_string());
        if (key == Key::None) {
            why = "unknown key '" + d.get("key").to_string() + "'";
            return nullptr;
        }
        // Bindings are built as pressed, but matching reads the pressed state of the incoming
        // event, so the same binding also matches the release.
        return InputEventKey::make(key, true);
    }
    if (type == "mouse_button") {
        int64_t button = d.get("button").as_int();
        // Checked before the cast, so a number outside 1 to 9 is reported instead of becoming a
        // button value.
        if (button < 1 || button > 9) {
            why = "mouse button out of range";
            return nullptr;
        }
        return InputEventMouseButton::make(static_cast<MouseButton>(button), true);
    }
    // Finger 0 is only a filler here, as matching ignores the index.
    if (type == "touch") return InputEventScreenTouch::make(0, true);
    why = "unknown binding type '" + type + "'";
    return nullptr;
}

}  // namespace

void InputMap::add_action(const std::string& action, float deadzone) {
    auto it = actions_.find(action);
    // An action that already exists keeps its deadzone and its bindings; the new deadzone is
    // dropped.
    if (it == actions_.end()) actions_[action].deadzone = deadzone;
}

bool InputMap::has_action(std::string_view action) const { return actions_.find(action) != actions_.end(); }

void InputMap::erase_action(std::string_view action) {
    auto it = actions_.find(action);
    if (it != actions_.end()) actions_.erase(it);
}

// Creates the action if needed. Null events are refused because event_is_action dereferences the
// stored bindings unchecked; duplicates are kept.
void InputMap::action_add_event(const std::string& action, std::shared_ptr<InputEvent> event) {
    if (!event) return;
    add_action(action);
    actions_[action].events.push_back(std::move(event));
}

// The result refers to the map's own list, so it must not be used after the action is erased.
const std::vector<std::shared_ptr<InputEvent>>& InputMap::action_get_events(std::string_view action) const {
    auto it = actions_.find(action);
    return it == actions_.end() ? no_events() : it->second.events;
}

float InputMap::action_get_deadzone(std::string_view action) const {
    auto it = actions_.find(action);
    // An unknown action gets 0.5, the same value load_from_settings uses when no deadzone is
    // given.
    return it == actions_.end() ? 0.5f : it->second.deadzone;
}

std::vector<std::string> InputMap::get_actions() const {
    std::vector<std::string> out;
    for (const auto& [name, a] : actions_) out.push_back(name);
    return out;
}

bool InputMap::event_is_action(const InputEvent& event, std::string_view action, bool* pressed, float* strength) const {
    auto it = actions_.find(action);
    if (it == actions_.end()) return false;
    // The first matching binding decides the outputs. On a false return they are left as the
    // caller set them, so callers should initialise them.
    for (const auto& binding : it->second.events)
        if (event.matches_binding(*binding, pressed, strength)) return true;
    // An action event names its action directly.
    if (event.kind() != InputEventKind::Action) return false;
    if (auto* a = static_cast<const InputEventAction*>(&event); a->action == action) {
        if (pressed) *pressed = a->pressed;
        if (strength) *strength = a->pressed ? a->strength : 0.0f;
        return true;
    }
    return false;
}

// Appends without clearing, so the caller empties the list first. Each match points at the name
// stored in this map and is valid only while that action remains.
void InputMap::collect_matches(const InputEvent& event, std::vector<ActionMatch>& out) const {
    for (const auto& [name, a] : actions_) {
        bool pressed = false;
        float strength = 0.0f;
        if (event_is_action(event, name, &pressed, &strength)) out.push_back({&name, pressed, strength});
    }
}

std::vector<std::string> InputMap::actions_of(const InputEvent& event) const {
    std::vector<std::string> out;
    for (const auto& [name, a] : actions_)
        if (event_is_action(event, name)) out.push_back(name);
    return out;
}

// Returns how many actions were read. A bad binding is logged and skipped, but its action still
// exists and still counts.
int InputMap::load_from_settings(const Dictionary& actions) {
    int read = 0;
    for (const auto& [key, value] : actions) {
        const std::string& name = key.as_string();
        if (name.empty() || value.type() != Variant::Type::Dictionary) {
            log_error("Input action '" + key.to_string() + "': expected an object with \"events\".");
            continue;
        }
        const Dictionary& d = value.as_dictionary();
        // Loaded on top of an existing action, this deadzone has no effect, while the bindings
        // below are added to the old ones.
        add_action(name, static_cast<float>(d.get("deadzone", Variant(0.5)).as_float()));
        for (const Variant& entry : d.get("events").as_array()) {
            std::string why;
            auto binding = binding_from(entry, why);
            if (!binding) {
                log_error("Input action '" + name + "': " + why + "; binding skipped.");
                continue;
            }
            action_add_event(name, std::move(binding));
        }
        ++read;
    }
    return read;
}

// Adds to existing actions rather than replacing them, so a second call would store each binding
// twice.
void InputMap::load_defaults() {
    auto keys = [this](const std::string& action, std::initializer_list<Key> list) {
        add_action(action);
        for (Key k : list) action_add_event(action, InputEventKey::make(k, true));
    };
    keys("ui_left", {Key::Left, Key::A});
    keys("ui_right", {Key::Right, Key::D});
    keys("ui_up", {Key::Up, Key::W});
    keys("ui_down", {Key::Down, Key::S});
    keys("ui_run", {Key::Shift});
    // The keypad Enter is a key of its own and needs its own binding.
    keys("ui_skip", {Key::Space, Key::Enter, Key::KpEnter});
    action_add_event("ui_skip", InputEventScreenTouch::make(0, true));
    keys("ui_cancel", {Key::Escape, Key::Back});
}

}  // namespace eg
