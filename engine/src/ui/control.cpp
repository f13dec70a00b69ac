/*
 * Places a control within its parent, holds its size to a minimum and looks up fonts, colours and
 * other theme items for it. Sizes travel down the tree through the parent's resized signal into
 * follow_parent_rect, while changed minimums travel up through notify_parent_container to a
 * Container, which sorts later. Both directions meet in set_size, which clamps to the cached
 * minimum. That cache and the list of theme owners are shared by layout and theme code, and must
 * be dropped before anything measures or looks up again.
 */
#include "engine/ui/control.hpp"

#include <algorithm>
#include <array>
#include <numbers>

#include "engine/core/class_db.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/render/viewport.hpp"
#include "engine/ui/container.hpp"
#include "engine/ui/gui.hpp"

namespace eg {

EG_REGISTER_CLASS(Control) {
    b.property("position", &Control::get_position, &Control::set_position);
    b.property("size", &Control::get_size, &Control::set_size);
    b.property("scale", &Control::get_scale, &Control::set_scale);
    b.property("rotation", &Control::get_rotation, &Control::set_rotation);
    // Derived from rotation, so it is marked as not stored; storing both would keep one value
    // twice.
    b.property("rotation_degrees", &Control::get_rotation_degrees, &Control::set_rotation_degrees).not_stored();
    b.property("pivot_offset", &Control::get_pivot_offset, &Control::set_pivot_offset);
    b.property("custom_minimum_size", &Control::get_custom_minimum_size, &Control::set_custom_minimum_size);
    b.property("mouse_filter", &Control::get_mouse_filter, &Control::set_mouse_filter);
    b.property("size_flags_horizontal", &Control::get_h_size_flags, &Control::set_h_size_flags);
    b.property("size_flags_vertical", &Control::get_v_size_flags, &Control::set_v_size_flags);
    b.property("size_flags_stretch_ratio", &Control::get_stretch_ratio, &Control::set_stretch_ratio);
    b.property("clip_contents", &Control::is_clipping_contents, &Control::set_clip_contents);
    b.property("full_rect", &Control::is_full_rect, &Control::set_full_rect);
    b.property("anchor_left", &Control::get_anchor_of<0>, &Control::set_anchor_of<0>);
    b.property("anchor_top", &Control::get_anchor_of<1>, &Control::set_anchor_of<1>);
    b.property("anchor_right", &Control::get_anchor_of<2>, &Control::set_anchor_of<2>);
    b.property("anchor_bottom", &Control::get_anchor_of<3>, &Control::set_anchor_of<3>);
    b.property("offset_left", &Control::get_offset_of<0>, &Control::set_offset_of<0>);
    b.property("offset_top", &Control::get_offset_of<1>, &Control::set_offset_of<1>);
    b.property("offset_right", &Control::get_offset_of<2>, &Control::set_offset_of<2>);
    b.property("offset_bottom", &Control::get_offset_of<3>, &Control::set_offset_of<3>);
    b.property("theme", &Control::get_theme, &Control::set_theme);
    b.property("font_size", &Control::get_font_size_override, &Control::set_font_size_override);
    b.property("font_color", &Control::get_font_color_override, &Control::set_font_color_override);
    b.property("font", &Control::get_font_override, &Control::set_font_override);
    b.method("get_combined_minimum_size", &Control::get_combined_minimum_size);
    b.method("get_global_rect", &Control::get_global_rect);
    b.method("get_rect", &Control::get_rect);
    b.method("update_minimum_size", &Control::update_minimum_size);
    b.method("accept_event", &Control::accept_event);
    b.signal("gui_input").signal("mouse_entered").signal("mouse_exited").signal("resized");
    b.signal("minimum_size_changed").signal("size_flags_changed").signal("theme_changed");
}

Control::Control() = default;

void Control::on_visibility_changed() {
    // Containers leave hidden children out of their layout, so showing or hiding this control
    // changes how its siblings are placed.
    notify_parent_container();
    visibility_in_tree_changed();
}

Control::~Control() = default;

// --- Placement ---

void Control::set_size(Vector2 size) {
    // The request is kept as it came, before clamping, so that apply_minimum_size can return to
    // it. Asking for 50 with a minimum of 80 gives 80, and 50 again once the minimum drops below
    // that.
    asked_size_ = size;
    // Any call counts as sizing by hand until the caller says otherwise: take_parent_given_size
    // and apply_minimum_size set this flag again after their call.
    sized_by_parent_ = false;
    const Vector2 min = get_combined_minimum_size();
    size.x = std::max(size.x, min.x);
    size.y = std::max(size.y, min.y);
    if (size == size_) return;
    // Stored before the hook and the signal run, because children that follow this control read
    // get_size() from their resized handler.
    size_ = size;
    size_changed();
    resized.emit();
}

Transform2D Control::get_transform() const {
    Transform2D t = Transform2D::from_parts(Vector2(), rotation_, scale_);
    // The origin is chosen so that the pivot stays put under rotation and scale. With position 0,
    // pivot x 10 and scale 2 it is 10 - 20 = -10, and local x 10 still lands on 10.
    t.origin = position_ + pivot_offset_ - t.basis_xform(pivot_offset_);
    return t;
}

// Gives the upright box around the four transformed corners, so a rotated control can report a
// rectangle larger than its own size. The canvas transform is included only inside a tree.
Rect2 Control::get_global_rect() const {
    const Transform2D t = is_inside_tree() ? get_global_transform_with_canvas() : get_global_transform();
    const std::array<Vector2, 4> corners = {t.xform(Vector2()), t.xform(Vector2(size_.x, 0)), t.xform(size_),
                                            t.xform(Vector2(0, size_.y))};
    Vector2 lo = corners[0], hi = corners[0];
    for (const Vector2& c : corners) {
        lo = Vector2(std::min(lo.x, c.x), std::min(lo.y, c.y));
        hi = Vector2(std::max(hi.x, c.x), std::max(hi.y, c.y));
    }
    return Rect2(lo, hi - lo);
}

std::optional<Rect2> Control::get_children_clip_rect() const {
    if (!clip_contents_) return std::nullopt;
    return Rect2(Vector2(), size_);
}

void Control::set_full_rect(bool full) {
    if (full == full_rect_) return;
    full_rect_ = full;
    // Outside a tree only the flag is kept; on_enter_tree makes the connection and does the first
    // placement.
    if (!is_inside_tree()) return;
    // Anchors still count after full rect is switched off, so an anchored control stays connected
    // and moves to its anchored rectangle. Otherwise it keeps the place and size it last had.
    if (full_rect_ || anchored_) {
        connect_full_rect();
        follow_parent_rect();
    } else {
        disconnect_full_rect();
    }
}

void Control::set_anchor(Side side, float ratio) {
    anchors_[static_cast<int>(side)] = ratio;
    follow_parent_changed();
}

void Control::set_offset(Side side, float pixels) {
    offsets_[static_cast<int>(side)] = pixels;
    follow_parent_changed();
}

// Setting any anchor or offset, even to the value it already had, makes the control follow its
// parent from then on. Outside a tree the value just waits for on_enter_tree.
void Control::follow_parent_changed() {
    const bool was_following = full_rect_ || anchored_;
    anchored_ = true;
    if (!is_inside_tree()) return;
    // A control that was already following got its connection on entering the tree or in
    // set_full_rect, so only the first switch needs one.
    if (!was_following) connect_full_rect();
    follow_parent_rect();
}

// Empty when the control does not follow its parent, or when it has neither a Control as parent
// nor a viewport to measure against. Full rect wins over anchors when both are set.
std::optional<Rect2> Control::parent_given_rect() const {
    if (!full_rect_ && !anchored_) return std::nullopt;
    Vector2 parent_size;
    if (auto* parent = object_cast<Control>(get_parent())) {
        parent_size = parent->get_size();
    } else if (Viewport* vp = get_viewport()) {
        parent_size = vp->get_size();
    } else {
        return std::nullopt;
    }
    if (full_rect_) return Rect2(Vector2(), parent_size);
    // An anchor is a fraction of the parent's length and the offset is added to it: in a parent
    // 200 wide, anchor 0.5 with offset -10 puts the edge at 90. If the right edge falls left of
    // the left one, the width is negative and set_size raises it to the minimum.
    auto edge = [this](Side side, float length) { return get_anchor(side) * length + get_offset(side); };
    const float left = edge(Side::Left, parent_size.x);
    const float top = edge(Side::Top, parent_size.y);
    return Rect2(left, top, edge(Side::Right, parent_size.x) - left, edge(Side::Bottom, parent_size.y) - top);
}

// The flag is set after set_size, which clears it. grown_for_minimum_ remembers that the minimum
// overrode the given size, so that apply_minimum_size can shrink the control later. For a full
// rect given 100 wide with a minimum of 140, the x position becomes min(-20, 0) = -20.
void Control::take_parent_given_size(const Rect2& given) {
    set_size(given.size);
    sized_by_parent_ = true;
    grown_for_minimum_ = size_ != given.size;
    // Content larger than the parent overflows evenly on both sides, so it stays centred.
    if (full_rect_) position_ = Vector2(std::min((given.size.x - size_.x) * 0.5f, 0.0f), std::min((given.size.y - size_.y) * 0.5f, 0.0f));
}

void Control::follow_parent_rect() {
    const std::optional<Rect2> given = parent_given_rect();
    if (!given) return;
    // Set before the size, since set_size emits resized and its listeners may read the position. A
    // full rect then gets its position worked out again from the final size.
    position_ = given->position;
    take_parent_given_size(*given);
}

void Control::connect_full_rect() {
    // Dropping the old connection first means that connecting twice, or under another parent,
    // leaves a single one.
    disconnect_full_rect();
    auto* parent = object_cast<Control>(get_parent());
    if (!parent) return;
    full_rect_parent_ = parent;
    full_rect_connection_ = parent->resized.connect([this] { follow_parent_rect(); }, this);
}

void Control::disconnect_full_rect() {
    // May be called with nothing connected: the null check skips the disconnect and the resets
    // change nothing.
    if (Control* parent = full_rect_parent_.get()) parent->resized.disconnect(full_rect_connection_);
    full_rect_parent_.reset();
    full_rect_connection_ = 0;
}

// --- Minimum size ---

void Control::set_custom_minimum_size(Vector2 size) {
    if (size == custom_minimum_size_) return;
    custom_minimum_size_ = size;
    update_minimum_size();
}

// Measures only when the cache is empty, then takes the larger of content and custom minimum on
// each axis. A subclass whose get_minimum_size() would now answer differently has to call
// update_minimum_size(), or the old value keeps being returned.
Vector2 Control::get_combined_minimum_size() const {
    if (!min_cache_) {
        const Vector2 content = get_minimum_size();
        min_cache_ = Vector2(std::max(content.x, custom_minimum_size_.x), std::max(content.y, custom_minimum_size_.y));
    }
    return *min_cache_;
}

void Control::update_minimum_size() {
    // The cache goes first because apply_minimum_size measures through it. The parent container is
    // told last, when this control has already fitted itself to the new minimum.
    min_cache_.reset();
    apply_minimum_size();
    notify_parent_container();
}

void Control::apply_minimum_size() {
    const Vector2 min = get_combined_minimum_size();
    const bool below = size_.x < min.x || size_.y < min.y;
    // A control that follows its parent and had grown past the size the parent gives it, for
    // its content, takes that size again as far as its new minimum allows: it shrinks back as
    // well as it grew. It stays where it was placed.
    const std::optional<Rect2> given = is_inside_tree() ? parent_given_rect() : std::nullopt;
    if (given && sized_by_parent_) {
        // Given 100 and grown to 140, a control whose minimum drops to 120 starts again from 100
        // and ends at 120.
        if (grown_for_minimum_) {
            take_parent_given_size(*given);
        } else if (below) {
            // Until now the given size was enough, so the control grows from its current size: 100
            // with a new minimum of 130 becomes 130. set_size clears sized_by_parent_, so it has
            // to be set again.
            set_size(size_);
            sized_by_parent_ = true;
            grown_for_minimum_ = size_.x > given->size.x || size_.y > given->size.y;
        }
    } else if (Vector2(std::max(asked_size_.x, min.x), std::max(asked_size_.y, min.y)) != size_) {
        // A control sized by hand (or by a container) fits the size last asked for to the new
        // minimum: raised to a larger one, and back down when it drops (a label whose font was
        // made smaller).
        set_size(asked_size_);
    }
    // Emitted even when the size itself did not change, since the minimum may still have.
    minimum_size_changed.emit();
}

void Control::notify_parent_container() {
    // Only a direct parent is told. A plain Control in between ends the chain, as its own minimum
    // is not measured again here.
    if (auto* container = object_cast<Container>(get_parent())) container->child_layout_changed();
}

// --- Size flags ---

void Control::set_h_size_flags(int flags) {
    if (flags == size_flags_h_) return;
    // Flags do not enter this control's own minimum, so the cache stays and only the parent
    // container has to lay out again.
    size_flags_h_ = flags;
    size_flags_changed.emit();
    notify_parent_container();
}

void Control::set_v_size_flags(int flags) {
    if (flags == size_flags_v_) return;
    size_flags_v_ = flags;
    size_flags_changed.emit();
    notify_parent_container();
}

void Control::set_stretch_ratio(float ratio) {
    if (ratio == stretch_ratio_) return;
    stretch_ratio_ = ratio;
    size_flags_changed.emit();
    notify_parent_container();
}

// --- Pointer input ---

bool Control::has_point(Vector2 local_point) const {
    // The test is made in local space, so rotation and scale must already be undone, as
    // screen_to_local does.
    return Rect2(Vector2(), size_).has_point(local_point);
}

void Control::accept_event() {
    if (SceneTree* tree = get_tree()) tree->set_input_as_handled();
}

Vector2 Control::screen_to_local(Vector2 screen_point) const {
    return get_global_transform_with_canvas().affine_inverse().xform(screen_point);
}

void Control::deliver_gui_input(const Ref<InputEvent>& event) {
    // The _gui_input override may destroy this control, so the handle is checked before the
    // signal, a member of it, is touched.
    WeakHandle<Control> self(this);
    _gui_input(event);
    if (self) gui_input.emit(event);
}

void Control::set_hovered(bool hovered) {
    if (hovered == hovered_) return;
    // Stored before the hook and the signals, so handlers see the new state. Repeating the same
    // value sends nothing.
    hovered_ = hovered;
    hover_changed(hovered);
    if (hovered)
        mouse_entered.emit();
    else
        mouse_exited.emit();
}

float Control::get_rotation_degrees() const {
    return rotation_ * 180.0f / std::numbers::pi_v<float>;
}

void Control::set_rotation_degrees(float degrees) {
    rotation_ = degrees * std::numbers::pi_v<float> / 180.0f;
}

// --- Tree ---

void Control::on_enter_tree() {
    CanvasItem::on_enter_tree();
    // Both caches must be dropped before the calls below: theme_items_changed may look items up,
    // and follow_parent_rect measures in set_size. A minimum taken with another theme's font would
    // otherwise survive the move.
    theme_owners_known_ = false;
    min_cache_.reset();
    theme_items_changed();  // a new place may mean new themes above
    if (full_rect_ || anchored_) {
        connect_full_rect();
        follow_parent_rect();
    }
    // Joining a container changes its minimum and its layout, so it is told once this control has
    // its themes and size.
    notify_parent_container();
}

void Control::on_exit_tree() {
    theme_owners_known_ = false;
    disconnect_full_rect();
    // Cleared directly and not through set_hovered, so neither hover_changed nor mouse_exited runs
    // while the control leaves.
    hovered_ = false;
    notify_parent_container();
    CanvasItem::on_exit_tree();
}

// --- Theme ---

Gui* Control::get_gui() const {
    // Null outside a tree; theme lookups then do without the default theme.
    return get_tree() ? get_tree()->get_service<Gui>() : nullptr;
}

void Control::set_theme(Ref<Theme> theme) {
    // Compares the references, so setting the same Theme object again after editing it does not
    // start an update.
    if (theme == theme_) return;
    theme_ = std::move(theme);
    propagate_theme_changed();
}

// Drops what was cached before telling anyone, so that theme_items_changed and the signal's
// listeners already find the new items. The control measures itself first, then its descendants
// repeat the same steps.
void Control::propagate_theme_changed() {
    theme_owners_known_ = false;
    min_cache_.reset();
    theme_items_changed();
    theme_changed.emit();
    update_minimum_size();
    propagate_theme_changed_below(*this);
}

// Passes through nodes that are not controls, so a control below a plain node hears of the change
// too. This matches theme_owners, which climbs through such nodes.
void Control::propagate_theme_changed_below(Node& node) {
    for (Node* child : node.get_children()) {
        if (auto* control = object_cast<Control>(child))
            control->propagate_theme_changed();
        else
            propagate_theme_changed_below(*child);
    }
}

// Lists the controls that hold a theme, nearest first, starting with this one. The list is kept
// only inside a tree, where entering, leaving and theme changes reset it; outside, each call
// builds it again. The result refers to the member itself, so a later rebuild changes it.
const std::vector<const Control*>& Control::theme_owners() const {
    if (theme_owners_known_ && is_inside_tree()) return theme_owners_;
    theme_owners_.clear();
    for (const Node* n = this; n; n = n->get_parent())
        if (auto* control = object_cast<const Control>(n); control && control->theme_) theme_owners_.push_back(control);
    theme_owners_known_ = is_inside_tree();
    return theme_owners_;
}

void Control::add_theme_font_override(const std::string& name, Ref<Font> font) {
    // A null font erases the override, which is what remove_theme_font_override relies on.
    if (font)
        font_overrides_[name] = std::move(font);
    else
        font_overrides_.erase(name);
    theme_items_changed();
    update_minimum_size();
}

void Control::add_theme_font_size_override(const std::string& name, int size) {
    font_size_overrides_[name] = size;
    theme_items_changed();
    update_minimum_size();
}

void Control::add_theme_color_override(const std::string& name, Color color) {
    color_overrides_[name] = color;
    // A colour does not affect the size, so unlike the other overrides this one skips the new
    // measurement.
    theme_items_changed();
}

void Control::add_theme_constant_override(const std::string& name, int value) {
    constant_overrides_[name] = value;
    theme_items_changed();
    update_minimum_size();
}

void Control::add_theme_stylebox_override(const std::string& name, Ref<StyleBox> style) {
    if (style)
        stylebox_overrides_[name] = std::move(style);
    else
        stylebox_overrides_.erase(name);
    theme_items_changed();
    update_minimum_size();
}

void Control::remove_theme_font_override(const std::string& name) {
    add_theme_font_override(name, nullptr);
}

void Control::remove_theme_font_size_override(const std::string& name) {
    // Nothing was overridden under this name, so the look and the minimum stay as they are and no
    // update is needed.
    if (!font_size_overrides_.erase(name)) return;
    theme_items_changed();
    update_minimum_size();
}

void Control::remove_theme_color_override(const std::string& name) {
    if (color_overrides_.erase(name)) theme_items_changed();
}

void Control::remove_theme_constant_override(const std::string& name) {
    if (!constant_overrides_.erase(name)) return;
    theme_items_changed();
    update_minimum_size();
}

void Control::remove_theme_stylebox_override(const std::string& name) {
    add_theme_stylebox_override(name, nullptr);
}

// Returns 0 for no override, and the setter removes the override for 0 or less, so a value read
// here can be written back without creating one.
int Control::get_font_size_override() const {
    auto it = font_size_overrides_.find("font_size");
    return it == font_size_overrides_.end() ? 0 : it->second;
}

void Control::set_font_size_override(int size) {
    if (size > 0)
        add_theme_font_size_override("font_size", size);
    else
        remove_theme_font_size_override("font_size");
}

Color Control::get_font_color_override() const {
    auto it = color_overrides_.find("font_color");
    // Without an override this is a default Color, which a caller cannot tell from an override of
    // that same colour.
    return it == color_overrides_.end() ? Color() : it->second;
}

Ref<Font> Control::get_font_override() const {
    auto it = font_overrides_.find("font");
    return it == font_overrides_.end() ? nullptr : it->second;
}

// Calls the probe theme by theme, nearest first and the default theme last, until it returns true.
// All the type names are tried in one theme before the next, so a near theme's entry for a parent
// class beats a farther theme's entry for the exact class.
template <class Probe>
bool Control::walk_themes(const ThemeChain& chain, std::string_view type, Probe probe) const {
    if (chain.owners.empty() && !chain.gui) return false;  // outside a tree, as a rule
    // This class and its parents up to Control, most derived first, unless a type is named.
    std::array<std::string_view, 12> types{};
    size_t type_count = 0;
    if (!type.empty()) {
        // A named type is tried alone, without its parent classes.
        types[type_count++] = type;
    } else {
        const ClassInfo* last = &Control::static_class_info();
        // Stops after Control, so classes above it are not probed, and also when the array is
        // full.
        for (const ClassInfo* info = &get_class_info(); info && type_count < types.size(); info = info->parent) {
            types[type_count++] = info->name;
            if (info == last) break;
        }
    }
    auto try_theme = [&](const Theme& theme) {
        for (size_t i = 0; i < type_count; ++i)
            if (probe(theme, types[i])) return true;
        return false;
    };
    for (const Control* control : chain.owners)
        if (try_theme(*control->theme_)) return true;
    if (chain.gui) return try_theme(*chain.gui->get_default_theme());
    return false;
}

// An override wins over all themes, then come the entries found by walk_themes, and last the
// default fonts. Null is possible, so callers have to allow for it.
Ref<Font> Control::get_theme_font(std::string_view name, std::string_view type) const {
    if (auto it = font_overrides_.find(name); it != font_overrides_.end()) return it->second;
    Ref<Font> found;
    const ThemeChain chain{theme_owners(), get_gui()};
    walk_themes(chain, type, [&](const Theme& theme, std::string_view t) {
        if (!theme.has_font(name, t)) return false;
        found = theme.get_font(name, t);
        return true;
    });
    // Tests the font and not the result of the walk, so an entry that holds a null font also falls
    // through to the default fonts.
    if (found) return found;
    // The nearest theme's default font, then the default theme's.
    for (const Control* control : chain.owners)
        if (control->theme_->get_default_font()) return control->theme_->get_default_font();
    if (chain.gui) return chain.gui->get_default_theme()->get_default_font();
    return nullptr;
}

int Control::get_theme_font_size(std::string_view name, std::string_view type) const {
    if (auto it = font_size_overrides_.find(name); it != font_size_overrides_.end()) return it->second;
    int found = 0;
    const ThemeChain chain{theme_owners(), get_gui()};
    // Here the result of the walk decides, so a size of 0 found in a theme is returned as it is.
    // Among the default sizes, 0 or less counts as unset and the search goes on to the next owner.
    if (walk_themes(chain, type, [&](const Theme& theme, std::string_view t) {
            if (!theme.has_font_size(name, t)) return false;
            found = theme.get_font_size(name, t);
            return true;
        }))
        return found;
    for (const Control* control : chain.owners)
        if (control->theme_->get_default_font_size() > 0) return control->theme_->get_default_font_size();
    if (chain.gui) return chain.gui->get_default_theme()->get_default_font_size();
    return 0;
}

Color Control::get_theme_color(std::string_view name, std::string_view type) const {
    if (auto it = color_overrides_.find(name); it != color_overrides_.end()) return it->second;
    // Colours have no theme-wide default, so a default Color is returned when nothing matches.
    Color found;
    walk_themes(ThemeChain{theme_owners(), get_gui()}, type, [&](const Theme& theme, std::string_view t) {
        if (!theme.has_color(name, t)) return false;
        found = theme.get_color(name, t);
        return true;
    });
    return found;
}

int Control::get_theme_constant(std::string_view name, std::string_view type) const {
    if (auto it = constant_overrides_.find(name); it != constant_overrides_.end()) return it->second;
    // Stays 0 when no theme has the constant; a container then lays out without that spacing.
    int found = 0;
    walk_themes(ThemeChain{theme_owners(), get_gui()}, type, [&](const Theme& theme, std::string_view t) {
        if (!theme.has_constant(name, t)) return false;
        found = theme.get_constant(name, t);
        return true;
    });
    return found;
}

Ref<StyleBox> Control::get_theme_stylebox(std::string_view name, std::string_view type) const {
    if (auto it = stylebox_overrides_.find(name); it != stylebox_overrides_.end()) return it->second;
    // Stays null when nothing matches, and a null override cannot exist through
    // add_theme_stylebox_override, which erases instead.
    Ref<StyleBox> found;
    walk_themes(ThemeChain{theme_owners(), get_gui()}, type, [&](const Theme& theme, std::string_view t) {
        if (!theme.has_stylebox(name, t)) return false;
        found = theme.get_stylebox(name, t);
        return true;
    });
    return found;
}

}  // namespace eg
