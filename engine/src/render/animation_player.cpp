/*
 * Plays named animations by writing sampled values into the properties of nodes below a root node.
 * While the player is in the tree, a frame hook calls advance, which moves position_ by the scaled
 * delta, wraps or ends it, and hands it to apply. play, seek and stop work on the same state:
 * assigned_ names the animation, position_ is the time in it, and playing_ decides whether advance
 * does anything. The animation is looked up by name on each use, so a removed one is noticed at
 * the next lookup.
 */
#include "engine/render/animation_player.hpp"

#include <cmath>

#include "engine/core/class_db.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"

namespace eg {

EG_REGISTER_CLASS(AnimationPlayer) {
    b.property("animations", &AnimationPlayer::get_animations, &AnimationPlayer::set_animations);
    b.property("autoplay", &AnimationPlayer::get_autoplay, &AnimationPlayer::set_autoplay);
    b.property("root_node", &AnimationPlayer::get_root_node, &AnimationPlayer::set_root_node);
    b.property("speed_scale", &AnimationPlayer::get_speed_scale, &AnimationPlayer::set_speed_scale);
    // Setting this property starts or stops playback, so it is a control and not part of the saved
    // state.
    b.property("current_animation", &AnimationPlayer::get_current_animation, &AnimationPlayer::set_current_animation).not_stored();
    b.method("play", &AnimationPlayer::play);
    b.method("stop", &AnimationPlayer::stop);
    b.method("pause", &AnimationPlayer::pause);
    b.method("is_playing", &AnimationPlayer::is_playing);
    b.method("seek", &AnimationPlayer::seek);
    b.method("has_animation", &AnimationPlayer::has_animation);
    b.signal("animation_started").signal("animation_finished").signal("animation_changed");
}

namespace {
// Brings a key's value to the kind of the property it is written to.
Variant coerce(const Variant& v, Variant::Type type) {
    // Values that do not fit the wanted type pass through unchanged. Whole-number properties get
    // the nearest integer, halves away from zero: 2.5 becomes 3.
    switch (type) {
        case Variant::Type::Float: return v.is_number() ? Variant(v.as_float()) : v;
        case Variant::Type::Int: return v.is_number() ? Variant(static_cast<int64_t>(std::llround(v.as_float()))) : v;
        case Variant::Type::Vector2: return v.type() == Variant::Type::Vector2i ? Variant(v.as_vector2()) : v;
        default: return v;
    }
}

// Reads or writes one component ("x", "y", "r", "g", "b", "a") of a vector or colour.
bool set_component(Variant& whole, const std::string& comp, double value) {
    const float f = static_cast<float>(value);
    // Changes `whole` only when the component exists for its type; on false it is untouched and
    // the caller skips the write.
    if (whole.type() == Variant::Type::Vector2) {
        Vector2 v = whole.as_vector2();
        if (comp == "x") v.x = f;
        else if (comp == "y") v.y = f;
        else return false;
        whole = v;
        return true;
    }
    if (whole.type() == Variant::Type::Color) {
        Color c = whole.as_color();
        if (comp == "r") c.r = f;
        else if (comp == "g") c.g = f;
        else if (comp == "b") c.b = f;
        else if (comp == "a") c.a = f;
        else return false;
        whole = c;
        return true;
    }
    return false;
}
}  // namespace

void AnimationPlayer::add_animation(const std::string& name, Ref<Animation> animation) {
    // get_animations dereferences each stored entry, so a null must not get into the map.
    if (!animation) {
        log_warning("AnimationPlayer: refused a null animation '" + name + "'");
        return;
    }
    animations_[name] = std::move(animation);
}

void AnimationPlayer::remove_animation(const std::string& name) {
    // Stopping also rewinds. assigned_ keeps the name, but lookups for it now give null, so seek
    // does nothing and the current length reads 0.
    if (name == assigned_) stop();
    animations_.erase(name);
}

Ref<Animation> AnimationPlayer::get_animation(const std::string& name) const {
    auto it = animations_.find(name);
    return it == animations_.end() ? nullptr : it->second;
}

std::vector<std::string> AnimationPlayer::get_animation_list() const {
    std::vector<std::string> names;
    for (const auto& [name, anim] : animations_) names.push_back(name);
    return names;
}

Dictionary AnimationPlayer::get_animations() const {
    Dictionary d;
    for (const auto& [name, anim] : animations_) d.set(name, anim->to_variant());
    return d;
}

void AnimationPlayer::set_animations(const Dictionary& animations) {
    for (const auto& [key, value] : animations) {
        Ref<Animation> anim = Animation::from_variant(value, key.as_string());
        // An entry that fails to parse has been logged by from_variant and is skipped; the others
        // still load.
        if (anim) animations_[key.as_string()] = anim;
    }
}

// Starts or resumes an animation; an empty name means the one last assigned. An unknown name is
// logged and leaves the current playback as it was.
void AnimationPlayer::play(const std::string& name, double speed, bool from_end) {
    const std::string target = name.empty() ? assigned_ : name;
    Ref<Animation> anim = get_animation(target);
    if (!anim) {
        log_error("AnimationPlayer '" + get_name() + "': no animation '" + target + "'");
        return;
    }
    custom_speed_ = speed;
    // Playing the running animation again takes over the new speed but neither rewinds nor emits a
    // signal.
    if (playing_ && target == assigned_) return;  // goes on
    const std::string old = assigned_;
    // Only a position strictly inside the animation resumes. Paused at 0.7 of 2.0 it continues
    // from 0.7; at 2.0, or at 0 after stop(), it starts afresh.
    const bool resume = !playing_ && target == assigned_ && position_ > 0 && position_ < anim->get_length();
    assigned_ = target;
    // Backward playback has to begin at the end, or it would finish on its first step. The sign
    // comes from both speeds together, so two negative ones play forward.
    if (!resume) position_ = (from_end || speed * speed_scale_ < 0) ? anim->get_length() : 0.0;
    playing_ = true;
    // The player's state is already updated here, so a handler that queries it sees the new
    // animation. The first pose is applied after both signals, without waiting for the next frame.
    if (old != target) animation_changed.emit(old, target);
    animation_started.emit(target);
    apply(*anim, position_);
}

void AnimationPlayer::stop(bool keep_state) {
    playing_ = false;
    // Rewinding touches only the position; the animated nodes keep the values last written.
    if (!keep_state) position_ = 0.0;
}

void AnimationPlayer::pause() {
    playing_ = false;
}

void AnimationPlayer::set_current_animation(const std::string& name) {
    if (name.empty()) stop();
    else play(name);
}

double AnimationPlayer::get_current_animation_length() const {
    Ref<Animation> anim = get_animation(assigned_);
    return anim ? anim->get_length() : 0.0;
}

// Works while paused or stopped too. The time is clamped to the animation, and no signal is sent
// even when it lands on the end.
void AnimationPlayer::seek(double seconds, bool update) {
    Ref<Animation> anim = get_animation(assigned_);
    if (!anim) return;
    position_ = std::clamp(seconds, 0.0, anim->get_length());
    if (update) apply(*anim, position_);
}

void AnimationPlayer::advance(double delta) {
    if (!playing_) return;
    Ref<Animation> anim = get_animation(assigned_);
    if (!anim) {
        playing_ = false;
        return;
    }
    const double length = anim->get_length();
    const double speed = speed_scale_ * custom_speed_;
    position_ += delta * speed;
    bool finished = false;
    // A looping animation of zero length must not reach fmod, whose result for a zero divisor is
    // not a number; it ends like a non-looping one.
    if (anim->is_loop() && length > 0) {
        position_ = std::fmod(position_, length);
        // fmod keeps the sign of its input, so backward steps need a shift: with length 2, 2.2
        // wraps to 0.2, and -0.2 becomes 1.8.
        if (position_ < 0) position_ += length;
    } else if (position_ >= length || position_ <= 0.0) {
        // Ends only at the edge the playback moves towards: standing at 0 while playing forward,
        // as with a zero delta, is not an end.
        if (speed != 0.0 && (position_ >= length ? speed > 0 : speed < 0)) {
            position_ = std::clamp(position_, 0.0, length);
            finished = true;
        }
    }
    // The final pose is written before the finished signal, so handlers find the nodes in their
    // end state.
    apply(*anim, position_);
    if (finished) {
        // Cleared before the signal, so that a handler may call play() to start the next
        // animation; clearing it afterwards would stop that one at once.
        playing_ = false;
        animation_finished.emit(assigned_);
    }
}

void AnimationPlayer::apply(const Animation& anim, double time) {
    Node* root = get_node(root_node_);
    if (!root) return;
    const auto& tracks = anim.get_tracks();
    for (size_t i = 0; i < tracks.size(); ++i) {
        const Animation::Track& t = tracks[i];
        Node* target = t.node_path == "." ? root : root->get_node(t.node_path);
        // A track whose node is not found is passed over, and the remaining tracks still apply.
        if (!target) continue;
        Variant value = anim.sample(static_cast<int>(i), time);
        if (value.is_nil()) continue;
        const size_t colon = t.property.find(':');
        if (colon == std::string::npos) {
            // Keys may hold another number type than the property, for example an integer 1 for a
            // float; the registered type decides the conversion. Unregistered names get the value
            // as it is.
            const PropertyInfo* info = target->get_class_info().find_property(t.property);
            target->set(t.property, info ? coerce(value, info->type) : value);
            continue;
        }
        // For "modulate:a" the whole colour is read, one component replaced and the colour written
        // back, so r, g and b keep their current values.
        const std::string prop = t.property.substr(0, colon), comp = t.property.substr(colon + 1);
        Variant whole = target->get(prop);
        if (value.is_number() && set_component(whole, comp, value.as_float())) target->set(prop, whole);
    }
}

void AnimationPlayer::on_enter_tree() {
    Node::on_enter_tree();
    // The hook holds a weak handle rather than `this`, so a call after the player is gone finds
    // null and does nothing.
    WeakHandle<AnimationPlayer> self(this);
    hook_ = get_tree()->add_frame_hook(SceneTree::Phase::BeforeProcess, [self](double delta) {
        AnimationPlayer* player = self.get();
        if (player && player->can_process()) player->advance(delta);
    });
    if (!autoplay_.empty() && !playing_) play(autoplay_);
}

void AnimationPlayer::on_exit_tree() {
    // Done before the base class leaves the tree, while get_tree() is still needed to unregister.
    // Clearing hook_ makes a later re-entry start clean.
    if (hook_ && get_tree()) get_tree()->remove_frame_hook(hook_);
    hook_ = 0;
    Node::on_exit_tree();
}

}  // namespace eg
