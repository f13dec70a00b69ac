// Named input actions ("ui_left", "ui_skip"...) and the events bound to each, as the project
// settings list them. Every device's events are matched against the same bindings.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/variant.hpp"
#include "engine/input/input_event.hpp"

namespace eg {

class InputMap {
public:
    // Adds an empty action; an existing one keeps its bindings. `deadzone` is the strength
    // below which analogue input does not count (0..1).
    void add_action(const std::string& action, float deadzone = 0.5f);
    bool has_action(std::string_view action) const;
    // Removes an action and its bindings.
    void erase_action(std::string_view action);
    // Binds `event` to `action` (added when missing). The event is kept, not copied.
    void action_add_event(const std::string& action, std::shared_ptr<InputEvent> event);
    // The bindings of `action`; empty when unknown. Valid until the map changes.
    const std::vector<std::shared_ptr<InputEvent>>& action_get_events(std::string_view action) const;
    float action_get_deadzone(std::string_view action) const;
    // Every action name, sorted.
    std::vector<std::string> get_actions() const;

    // True when `event` matches one of `action`'s bindings; `pressed` and `strength` tell how.
    bool event_is_action(const InputEvent& event, std::string_view action, bool* pressed = nullptr,
                         float* strength = nullptr) const;
    // Every action `event` matches, sorted by name.
    std::vector<std::string> actions_of(const InputEvent& event) const;
    // One action an event matches; `action` points into the map and lives until it changes.
    struct ActionMatch {
        const std::string* action;
        bool pressed;
        float strength;
    };
    // Appends every action `event` matches to `out`, sorted by name.
    void collect_matches(const InputEvent& event, std::vector<ActionMatch>& out) const;

    // Reads actions from the settings form:
    //   { "ui_left": { "deadzone": 0.5, "events": [ {"type": "key", "key": "Left"},
    //     {"type": "mouse_button", "button": 1}, {"type": "touch"} ] }, ... }
    // An entry that cannot be read is skipped with an error line naming the action; returns
    // the number of actions read.
    int load_from_settings(const Dictionary& actions);
    // The engine's built-in actions: arrows and WASD for "ui_left", "ui_right", "ui_up",
    // "ui_down"; Shift for "ui_run"; Space, Enter and a tap for "ui_skip"; Escape and the back
    // key for "ui_cancel".
    void load_defaults();

private:
    struct Action {
        float deadzone = 0.5f;
        std::vector<std::shared_ptr<InputEvent>> events;
    };
    std::map<std::string, Action, std::less<>> actions_;
};

}  // namespace eg
