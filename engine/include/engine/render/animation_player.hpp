// Plays Animations on the nodes below its root node (default: its parent). Advances before
// the per-frame calls and stands still while it cannot process.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/node.hpp"
#include "engine/render/animation.hpp"

namespace eg {

class AnimationPlayer : public Node {
    EG_CLASS(AnimationPlayer, Node)
public:
    // Adds or replaces the animation `name`; a null animation is refused with a warning.
    void add_animation(const std::string& name, Ref<Animation> animation);
    void remove_animation(const std::string& name);
    bool has_animation(const std::string& name) const { return animations_.count(name) != 0; }
    Ref<Animation> get_animation(const std::string& name) const;
    // Names, sorted.
    std::vector<std::string> get_animation_list() const;
    // Every animation in the Variant form of Animation, keyed by name (for scene files).
    Dictionary get_animations() const;
    void set_animations(const Dictionary& animations);

    // Plays `name` (empty: the assigned one) from its start, or goes on if it is already
    // playing; `speed` multiplies speed_scale (negative plays backwards, from the end). An
    // unknown name is refused with an error. Applies the first values at once.
    void play(const std::string& name = "", double speed = 1.0, bool from_end = false);
    // Stops; with `keep_state` false the position goes back to 0 (values stay as they are).
    void stop(bool keep_state = false);
    void pause();
    bool is_playing() const { return playing_; }
    // The playing animation's name; empty when stopped. Setting it plays that animation.
    std::string get_current_animation() const { return playing_ ? assigned_ : std::string(); }
    void set_current_animation(const std::string& name);
    const std::string& get_assigned_animation() const { return assigned_; }
    double get_current_animation_position() const { return position_; }
    double get_current_animation_length() const;
    // Moves to `seconds` and applies the values there when `update`.
    void seek(double seconds, bool update = true);
    double get_speed_scale() const { return speed_scale_; }
    void set_speed_scale(double scale) { speed_scale_ = scale; }
    const std::string& get_autoplay() const { return autoplay_; }
    void set_autoplay(const std::string& name) { autoplay_ = name; }
    // Path from this player to the node the track paths start from (default "..").
    const std::string& get_root_node() const { return root_node_; }
    void set_root_node(const std::string& path) { root_node_ = path; }

    // Advances by `delta_seconds` (the tree calls this each frame; tests may call it).
    void advance(double delta_seconds);

    Signal<std::string> animation_started{this, "animation_started"};
    Signal<std::string> animation_finished{this, "animation_finished"};
    Signal<std::string, std::string> animation_changed{this, "animation_changed"};

protected:
    void on_enter_tree() override;
    void on_exit_tree() override;

private:
    std::map<std::string, Ref<Animation>> animations_;
    std::string assigned_;
    std::string autoplay_;
    std::string root_node_ = "..";
    double position_ = 0.0;
    double speed_scale_ = 1.0;
    double custom_speed_ = 1.0;
    bool playing_ = false;
    uint64_t hook_ = 0;

    void apply(const Animation& anim, double time);
};

}  // namespace eg
