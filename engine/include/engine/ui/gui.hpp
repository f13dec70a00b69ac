// The user-interface service of a scene tree: the default theme, and the interface stage of
// input dispatch. Pointer events (mouse buttons, motion, wheel, touches and drags) go to the
// topmost visible control under the pointer that does not ignore them, then bubble up its
// parent controls while their filter is `pass`; a `stop` control ends the journey. A control
// pressed by a button or a finger keeps that pointer (capture) until it is released, and
// takes that pointer's events whatever its filter has become meanwhile (an `ignore` filter
// then only lets them travel on, as `pass` does), so its press always ends.
#pragma once

#include <map>
#include <optional>

#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/input/input_event.hpp"
#include "engine/ui/theme.hpp"

namespace eg {

class Control;
class Node;
class SceneTree;

class Gui {
public:
    // Installs the interface stage and registers this object as the tree's Gui service; both
    // are removed on destruction. A null `default_theme` makes the engine's default theme
    // (Andika from the resource root, else from the system's fonts). The tree must outlive it.
    explicit Gui(SceneTree& tree, Ref<Theme> default_theme = nullptr);
    ~Gui();
    Gui(const Gui&) = delete;
    Gui& operator=(const Gui&) = delete;

    // The theme used where no control up the tree has one; never null.
    const Ref<Theme>& get_default_theme() const { return default_theme_; }
    // Replaces the default theme (null restores an empty one); the controls in the tree are
    // told, and re-measure lazily.
    void set_default_theme(Ref<Theme> theme);

    // The topmost control under `screen_point` (pixels) that takes pointer events: visible in
    // the tree, able to process, not `ignore`, inside its clipping ancestors. Null when none.
    Control* find_control_at(Vector2 screen_point) const;
    // Whether a tap at `screen_point` lands on `control` or on a control inside it: false when
    // another control is on top there, or when `control` cannot take input now (hidden,
    // paused, `ignore`, clipped away).
    bool reaches(const Control& control, Vector2 screen_point) const;
    // The control the pointer is over (last motion), or null.
    Control* get_hovered_control() const { return hovered_.get(); }
    // The control holding the mouse until its buttons are released, or null.
    Control* get_mouse_capture() const { return mouse_capture_.get(); }
    // The control holding finger `index` until it is lifted, or null.
    Control* get_touch_capture(int index) const;

    // The interface stage: routes one event (the tree calls it; tests may too).
    void handle_input(const Ref<InputEvent>& event);

private:
    SceneTree& tree_;
    Ref<Theme> default_theme_;
    WeakHandle<Control> hovered_;
    WeakHandle<Control> mouse_capture_;
    int32_t capture_buttons_ = 0;  // mask of the buttons pressed while captured
    std::map<int, WeakHandle<Control>> touch_capture_;

    void route_mouse_button(const Ref<InputEvent>& event);
    void route_mouse_motion(const Ref<InputEvent>& event);
    void route_touch(const Ref<InputEvent>& event);
    void route_drag(const Ref<InputEvent>& event);
    void update_hover(Control* over);
    // Delivers `event` to `target` and up its parent controls by their filters. A `captured`
    // target takes it even when it ignores pointers now, and passes it on.
    void deliver(Control* target, const Ref<InputEvent>& event, bool captured = false);
    // A control still able to take input (alive, visible in the tree, processing).
    static bool can_take_input(const Control* control);
};

// The rectangle a control covers on screen (its global rect), or nothing for other nodes: a
// provider for tapping nodes by name and for tree dumps.
std::optional<Rect2> control_screen_rect(const Node& node);

}  // namespace eg
