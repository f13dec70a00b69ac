// Dissolve_Transition: a screen-wide layer that covers the view with its colour (the
// animation "dissolve" of its player), replaces the current scene while covered, and uncovers
// the new one by playing the same animation backwards. It must live outside the scene it
// replaces (a child of the root, as the autoloads are); no screen uses it yet.
#pragma once

#include "engine/core/resource.hpp"
#include "engine/render/canvas_layer.hpp"

namespace eg {
class AnimationPlayer;
class PackedScene;
}  // namespace eg

namespace game {

class Dissolve_Transition : public eg::CanvasLayer {
    EG_CLASS(Dissolve_Transition, eg::CanvasLayer)
public:
    static constexpr const char* ANIMATION = "dissolve";
    static constexpr const char* PLAYER = "animation_player";

    Dissolve_Transition();

    // Covers the view, switches to a new instance of `scene` at the end of the frame the
    // cover is complete, then uncovers it. A null scene, or a call while a transition runs,
    // is refused with a warning. Without its player or animation the switch happens at once
    // (error logged).
    void change_scene(const eg::Ref<eg::PackedScene>& scene);
    // True from change_scene until the new scene is uncovered.
    bool is_transitioning() const { return stage_ != Stage::Idle; }

protected:
    void _ready() override;

private:
    enum class Stage { Idle, Covering, Uncovering };
    Stage stage_ = Stage::Idle;
    eg::Ref<eg::PackedScene> next_;

    eg::AnimationPlayer* player() const;
    void on_animation_finished(const std::string& name);
    void switch_scene();
};

}  // namespace game
