// The input state service: takes every input event once (from the platform, the automation
// interface or code), keeps what is held (actions, keys, buttons, the mouse position),
// delivers the event to the tree, and makes the emulated events of the two project settings
// "touch makes mouse events" and "mouse makes touch events".
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_event.hpp"
#include "engine/input/input_map.hpp"
#include "engine/input/keys.hpp"

namespace eg {

class Input {
public:
    // `map` is shared with every event delivered, so events can answer is_action later.
    explicit Input(std::shared_ptr<const InputMap> map);

    // Where events go (the scene tree's dispatch); without a sink only the state changes.
    using EventSink = std::function<void(const Ref<InputEvent>&)>;
    void set_event_sink(EventSink sink) { sink_ = std::move(sink); }

    // Finger 0 also makes left-button mouse events (press, release, motion with the button held).
    void set_emulate_mouse_from_touch(bool on) { mouse_from_touch_ = on; }
    bool is_emulating_mouse_from_touch() const { return mouse_from_touch_; }
    // The left mouse button also makes touch events of finger 0 (press, release, drags).
    void set_emulate_touch_from_mouse(bool on) { touch_from_mouse_ = on; }
    bool is_emulating_touch_from_mouse() const { return touch_from_mouse_; }

    // Takes one event: attaches the action map, updates the state, delivers it, then delivers
    // the emulated events made of it. Null events are ignored.
    void parse_input_event(const Ref<InputEvent>& event);
    // The frame now running (counted by the main loop); the "just" queries compare with it.
    void set_frame(int64_t frame) { frame_ = frame; }
    int64_t get_frame() const { return frame_; }

    // True while any binding of `action` is held.
    bool is_action_pressed(std::string_view action) const;
    // True in the frame `action` went down (also when it came up again in that frame); a
    // key's echo never counts as a new press.
    bool is_action_just_pressed(std::string_view action) const;
    // True in the frame `action` was let go.
    bool is_action_just_released(std::string_view action) const;
    // 0..1; 1 for held keys and buttons.
    float get_action_strength(std::string_view action) const;
    // Strength of `positive` minus strength of `negative`.
    float get_axis(std::string_view negative, std::string_view positive) const;
    // A direction from four actions, as 2D engines make it: length at most 1, zero inside the
    // deadzone (negative: the average of the four actions' deadzones), rescaled beyond it.
    Vector2 get_vector(std::string_view negative_x, std::string_view positive_x, std::string_view negative_y,
                       std::string_view positive_y, float deadzone = -1.0f) const;

    bool is_key_pressed(Key key) const { return keys_.count(key) != 0; }
    bool is_mouse_button_pressed(MouseButton button) const { return (mouse_mask_ & mouse_button_mask(button)) != 0; }
    int32_t get_mouse_button_mask() const { return mouse_mask_; }
    // Last pointer position in window pixels (mouse or, when emulated, finger 0).
    Vector2 get_mouse_position() const { return mouse_position_; }

    // Whether the mouse cursor is shown; the renderer applies it each frame.
    void set_mouse_visible(bool visible) { mouse_visible_ = visible; }
    bool is_mouse_visible() const { return mouse_visible_; }

    // Presses or releases an action as if a binding had (as an InputEventAction, delivered).
    void action_press(const std::string& action, float strength = 1.0f);
    void action_release(const std::string& action);
    // Lets go of everything held (the window lost focus); delivers nothing.
    void release_all();

    const std::shared_ptr<const InputMap>& get_map() const { return map_; }

private:
    struct ActionState {
        std::map<std::string, float> sources;  // held bindings and their strengths
        int64_t pressed_frame = -1;
        int64_t released_frame = -1;
    };
    std::shared_ptr<const InputMap> map_;
    EventSink sink_;
    bool mouse_from_touch_ = true;
    bool touch_from_mouse_ = true;
    int64_t frame_ = 0;
    std::map<std::string, ActionState, std::less<>> actions_;
    std::set<Key> keys_;
    int32_t mouse_mask_ = 0;
    Vector2 mouse_position_;
    bool mouse_visible_ = true;
    std::vector<InputMap::ActionMatch> matches_;  // scratch, reused for every event

    void update_state(const InputEvent& event);
    void deliver(const Ref<InputEvent>& event);
    void emulate(const InputEvent& event);
};

}  // namespace eg
