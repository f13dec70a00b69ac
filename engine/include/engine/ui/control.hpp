// The base of every user-interface node: a rectangle placed by its top-left corner in the
// parent, with a size, a scale that grows from that corner, a minimum size, a pointer filter,
// size flags for the boxes, and theme look-ups.
//
// Sections: placement, minimum size, size flags, pointer input, theme, signals.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/handle.hpp"
#include "engine/input/input_event.hpp"
#include "engine/render/canvas_item.hpp"
#include "engine/render/font.hpp"
#include "engine/ui/style_box.hpp"
#include "engine/ui/theme.hpp"

namespace eg {

class Gui;

// How a control treats pointer events over it.
enum class MouseFilter {
    Stop = 0,    // takes the event and ends its journey
    Pass = 1,    // takes the event and lets the parent controls have it too
    Ignore = 2,  // never takes pointer events; what lies under it may
};

// Bits of a control's size flags, read by the containers.
enum SizeFlags : int {
    SIZE_SHRINK_BEGIN = 0,   // keep the minimum size, at the start
    SIZE_FILL = 1,           // fill the space given
    SIZE_EXPAND = 2,         // ask for a share of the spare space
    SIZE_EXPAND_FILL = 3,
    SIZE_SHRINK_CENTER = 4,  // keep the minimum size, centred
    SIZE_SHRINK_END = 8,     // keep the minimum size, at the end
};

class Control : public CanvasItem {
    EG_CLASS(Control, CanvasItem)
public:
    Control();
    ~Control() override;

    // --- Placement (pixels, in the parent's space) ---

    // Top-left corner in the parent.
    Vector2 get_position() const { return position_; }
    void set_position(Vector2 position) { position_ = position; }
    // Size before scale; never smaller than the combined minimum size (raised to it).
    Vector2 get_size() const { return size_; }
    void set_size(Vector2 size);
    // Scale factors; the control grows from its top-left corner (or the pivot when set).
    Vector2 get_scale() const { return scale_; }
    void set_scale(Vector2 scale) { scale_ = scale; }
    // Rotation in radians around the pivot, clockwise on screen.
    float get_rotation() const { return rotation_; }
    void set_rotation(float radians) { rotation_ = radians; }
    // The point (local pixels) that scale and rotation keep in place; (0, 0) by default.
    Vector2 get_pivot_offset() const { return pivot_offset_; }
    void set_pivot_offset(Vector2 pivot) { pivot_offset_ = pivot; }
    // (position, size) in the parent's space, without scale.
    Rect2 get_rect() const { return Rect2(position_, size_); }
    // The position in the canvas (world or layer space).
    Vector2 get_global_position() const { return get_global_transform().origin; }
    // The rectangle drawn on the screen: scale, rotation (bounding box), parents and the
    // canvas transform of the control's layer or camera included.
    Rect2 get_global_rect() const;
    // Position, pivot, rotation and scale as one transform in the parent's space.
    Transform2D get_transform() const override;
    std::optional<Rect2> get_draw_rect() const override { return Rect2(Vector2(), size_); }
    std::optional<Rect2> get_children_clip_rect() const override;
    // True: children are clipped to this control's rectangle.
    bool is_clipping_contents() const { return clip_contents_; }
    void set_clip_contents(bool clip) { clip_contents_ = clip; }
    // Places the control over its whole parent control (or the viewport) and keeps it so when
    // the parent is resized; false stops following.
    void set_full_rect(bool full);
    bool is_full_rect() const { return full_rect_; }
    // Anchors: each edge sits at a fraction of the parent control's (or the viewport's) width
    // or height, plus an offset in pixels, from entering the tree and after each resize of the
    // parent (as full_rect, which is anchors 0, 0, 1, 1 without offsets). Setting any anchor or
    // offset switches this on; a direct set_position or set_size holds until the parent resizes.
    float get_anchor(Side side) const { return anchors_[static_cast<int>(side)]; }
    void set_anchor(Side side, float ratio);
    float get_offset(Side side) const { return offsets_[static_cast<int>(side)]; }
    void set_offset(Side side, float pixels);
    bool is_anchored() const { return anchored_; }
    // Accessors per side, for the scene-file properties "anchor_left" ... "offset_bottom".
    template <int S>
    float get_anchor_of() const { return anchors_[S]; }
    template <int S>
    void set_anchor_of(float ratio) { set_anchor(static_cast<Side>(S), ratio); }
    template <int S>
    float get_offset_of() const { return offsets_[S]; }
    template <int S>
    void set_offset_of(float pixels) { set_offset(static_cast<Side>(S), pixels); }

    // --- Minimum size ---

    // The size the content needs (text, picture, children); (0, 0) for a plain control.
    virtual Vector2 get_minimum_size() const { return {}; }
    // A minimum the scene or the game sets; the larger of the two wins on each axis.
    Vector2 get_custom_minimum_size() const { return custom_minimum_size_; }
    void set_custom_minimum_size(Vector2 size);
    // max(get_minimum_size, custom minimum size) per axis; cached until update_minimum_size.
    Vector2 get_combined_minimum_size() const;
    // Tells the control and its container that the minimum size may have changed: emits
    // minimum_size_changed, raises the size to the new minimum (a control following its parent
    // that had grown past it for its minimum takes the parent's rectangle again, as far as the
    // new minimum allows; one sized by hand returns towards the size last asked for), re-sorts
    // the parent container.
    void update_minimum_size();

    // --- Size flags (for boxes and grids) ---

    int get_h_size_flags() const { return size_flags_h_; }
    void set_h_size_flags(int flags);
    int get_v_size_flags() const { return size_flags_v_; }
    void set_v_size_flags(int flags);
    // Share of the spare space among expanding siblings (default 1).
    float get_stretch_ratio() const { return stretch_ratio_; }
    void set_stretch_ratio(float ratio);

    // --- Pointer input ---

    MouseFilter get_mouse_filter() const { return mouse_filter_; }
    void set_mouse_filter(MouseFilter filter) { mouse_filter_ = filter; }
    // True when `local_point` (local pixels) lies on the control; its rectangle by default.
    virtual bool has_point(Vector2 local_point) const;
    // Marks the event being handled as consumed: no further control or pass sees it.
    void accept_event();
    // Screen pixels to this control's local pixels.
    Vector2 screen_to_local(Vector2 screen_point) const;
    // True when the pointer is over this control (the interface's hover), outside a tree false.
    bool is_hovered() const { return hovered_; }
    // Internal, for the interface: delivers `event` (positions already local) to _gui_input and
    // the gui_input signal.
    void deliver_gui_input(const Ref<InputEvent>& event);
    // Internal, for the interface: the pointer entered or left the control.
    void set_hovered(bool hovered);

    // --- Theme ---

    // This control's theme, used by it and every control below it that has none; may be null.
    Ref<Theme> get_theme() const { return theme_; }
    // Internal: tells every control below `node` (through nodes that are not controls) that
    // the themes above it changed, so that they look their items up again.
    static void propagate_theme_changed_below(Node& node);
    void set_theme(Ref<Theme> theme);
    // Overrides for this control only, by item name; null or a remove_ call drops one.
    void add_theme_font_override(const std::string& name, Ref<Font> font);
    void add_theme_font_size_override(const std::string& name, int size);
    void add_theme_color_override(const std::string& name, Color color);
    void add_theme_constant_override(const std::string& name, int value);
    void add_theme_stylebox_override(const std::string& name, Ref<StyleBox> style);
    void remove_theme_font_override(const std::string& name);
    void remove_theme_font_size_override(const std::string& name);
    void remove_theme_color_override(const std::string& name);
    void remove_theme_constant_override(const std::string& name);
    void remove_theme_stylebox_override(const std::string& name);
    bool has_theme_color_override(const std::string& name) const { return color_overrides_.count(name) != 0; }
    bool has_theme_font_size_override(const std::string& name) const { return font_size_overrides_.count(name) != 0; }

    // The common text overrides as single values, for scene files: "font_size" (0: none),
    // "font_color" (white when none) and "font" (null: none).
    int get_font_size_override() const;
    void set_font_size_override(int size);
    Color get_font_color_override() const;
    void set_font_color_override(Color color) { add_theme_color_override("font_color", color); }
    Ref<Font> get_font_override() const;
    void set_font_override(Ref<Font> font) { add_theme_font_override("font", std::move(font)); }

    // Theme items for `name`: this control's override, then the nearest theme up the tree, then
    // the default theme. `type` empty means this control's class and its parent classes. A
    // missing font is the theme's default font (null when none), a missing size its default.
    Ref<Font> get_theme_font(std::string_view name, std::string_view type = {}) const;
    int get_theme_font_size(std::string_view name, std::string_view type = {}) const;
    Color get_theme_color(std::string_view name, std::string_view type = {}) const;
    int get_theme_constant(std::string_view name, std::string_view type = {}) const;
    // Null when no theme has it.
    Ref<StyleBox> get_theme_stylebox(std::string_view name, std::string_view type = {}) const;
    // The interface service of the tree (default theme, picking), or null outside a tree.
    Gui* get_gui() const;

    // --- Properties for scene files (a Vector2 of min size, flags as numbers...) ---

    float get_rotation_degrees() const;
    void set_rotation_degrees(float degrees);

    // --- Signals ---

    Signal<Ref<InputEvent>> gui_input{this, "gui_input"};
    Signal<> mouse_entered{this, "mouse_entered"};
    Signal<> mouse_exited{this, "mouse_exited"};
    Signal<> resized{this, "resized"};
    Signal<> minimum_size_changed{this, "minimum_size_changed"};
    Signal<> size_flags_changed{this, "size_flags_changed"};
    Signal<> theme_changed{this, "theme_changed"};

protected:
    // A pointer event over this control (positions local); before the gui_input signal.
    virtual void _gui_input(const Ref<InputEvent>& /*event*/) {}
    // Called after the size changed (before resized is emitted).
    virtual void size_changed() {}
    // Called when a theme above, the theme or an override changed.
    virtual void theme_items_changed() {}
    // Called when the pointer entered (true) or left (false) the control.
    virtual void hover_changed(bool /*hovered*/) {}
    // Called when the control's visibility in the tree may have changed.
    virtual void visibility_in_tree_changed() {}

    void on_enter_tree() override;
    void on_exit_tree() override;
    // Its parent container places the visible children only.
    void on_visibility_changed() override;

    // Drops the cached minimum size only; the next get_combined_minimum_size measures again.
    void invalidate_minimum_size_cache() { min_cache_.reset(); }
    // True while the measured minimum size is kept.
    bool has_minimum_size_cache() const { return min_cache_.has_value(); }
    // Raises the size to the minimum and emits minimum_size_changed (update_minimum_size
    // without telling the parent container).
    void apply_minimum_size();
    // Tells the parent container, if any, that this child's layout changed.
    void notify_parent_container();

private:
    Vector2 position_;
    Vector2 size_;
    Vector2 scale_{1.0f, 1.0f};
    float rotation_ = 0.0f;
    Vector2 pivot_offset_;
    Vector2 custom_minimum_size_;
    mutable std::optional<Vector2> min_cache_;
    int size_flags_h_ = SIZE_FILL;
    int size_flags_v_ = SIZE_FILL;
    float stretch_ratio_ = 1.0f;
    MouseFilter mouse_filter_ = MouseFilter::Stop;
    bool clip_contents_ = false;
    bool full_rect_ = false;
    bool anchored_ = false;
    bool grown_for_minimum_ = false;  // following the parent, but larger than it for the minimum
    Vector2 asked_size_;              // the size last asked for, before the minimum raised it
    bool sized_by_parent_ = false;    // that size was the parent's rectangle (full rect, anchors)
    float anchors_[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float offsets_[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    bool hovered_ = false;
    uint64_t full_rect_connection_ = 0;
    WeakHandle<Control> full_rect_parent_;
    Ref<Theme> theme_;
    std::map<std::string, Ref<Font>, std::less<>> font_overrides_;
    std::map<std::string, int, std::less<>> font_size_overrides_;
    std::map<std::string, Color, std::less<>> color_overrides_;
    std::map<std::string, int, std::less<>> constant_overrides_;
    std::map<std::string, Ref<StyleBox>, std::less<>> stylebox_overrides_;

    // The controls from this one up whose theme is set, nearest first. Kept while the control
    // is in a tree (entering or leaving one, or a theme set above, drops it), found afresh
    // outside one: every theme look-up would otherwise walk the whole chain of parents.
    mutable std::vector<const Control*> theme_owners_;
    mutable bool theme_owners_known_ = false;
    const std::vector<const Control*>& theme_owners() const;

    void propagate_theme_changed();
    void follow_parent_rect();
    void follow_parent_changed();
    // The rectangle the parent gives a control that follows it (full rect or anchors), in the
    // parent's pixels; nothing for a control that does not follow, or has nothing to follow.
    std::optional<Rect2> parent_given_rect() const;
    // Takes the size `given` by the parent, raised to the minimum (noting whether it had to be).
    void take_parent_given_size(const Rect2& given);
    void connect_full_rect();
    void disconnect_full_rect();
    // Where a look-up searches: the themed controls up the chain, then the default theme.
    struct ThemeChain {
        const std::vector<const Control*>& owners;
        Gui* gui;
    };
    // Calls `probe(theme, type)` for every theme in look-up order and each type name, until it
    // returns true.
    template <class Probe>
    bool walk_themes(const ThemeChain& chain, std::string_view type, Probe probe) const;
};

}  // namespace eg
