/*
 * Runs a scene change behind a cover in three stages: Idle, Covering, Uncovering and back to Idle.
 * change_scene keeps the scene in next_ and plays the animation forwards; the end of each run
 * arrives in on_animation_finished, which switches the scene after the first and hides the layer
 * after the second.
 */
#include "menus/dissolve_transition.hpp"

#include "engine/core/class_db.hpp"
#include "engine/core/log.hpp"
#include "engine/render/animation_player.hpp"
#include "engine/scene/packed_scene.hpp"
#include "menus/menu_services.hpp"

namespace game {

EG_REGISTER_CLASS(Dissolve_Transition) {
    b.method("change_scene", &Dissolve_Transition::change_scene);
    b.method("is_transitioning", &Dissolve_Transition::is_transitioning);
}

Dissolve_Transition::Dissolve_Transition() {
    set_name("Dissolve_Transition");
    // Above every screen, and running while a world is paused behind an overlay.
    set_layer(100);
    set_process_mode(eg::ProcessMode::Always);
}

void Dissolve_Transition::_ready() {
    // Nothing covers the view until a transition starts.
    hide();
    if (eg::AnimationPlayer* p = player())
        p->animation_finished.connect([this](const std::string& name) { on_animation_finished(name); }, this);
}

eg::AnimationPlayer* Dissolve_Transition::player() const { return get_node_as<eg::AnimationPlayer>(PLAYER); }

void Dissolve_Transition::change_scene(const eg::Ref<eg::PackedScene>& scene) {
    if (!scene) {
        eg::log_warning("Dissolve_Transition: no scene to change to.");
        return;
    }
    if (is_transitioning()) {
        eg::log_warning("Dissolve_Transition: a transition is already running; the scene change is refused.");
        return;
    }
    next_ = scene;
    eg::AnimationPlayer* p = player();
    if (!p || !p->has_animation(ANIMATION)) {
        eg::log_error(std::string("Dissolve_Transition: no animation '") + ANIMATION + "' under '" + PLAYER +
                      "'; the scene changes without the dissolve.");
        // stage_ is still Idle and the layer still hidden here, so a later call is not refused.
        switch_scene();
        return;
    }
    // Set before play, so that the handler finds Covering whenever the end is reported.
    stage_ = Stage::Covering;
    show();
    p->play(ANIMATION);
}

void Dissolve_Transition::on_animation_finished(const std::string& name) {
    // Another animation of the same player must not move the stage on.
    if (name != ANIMATION) return;
    if (stage_ == Stage::Covering) {
        switch_scene();
        // Without this step the end of the backward run would count as Covering again and repeat
        // the switch.
        stage_ = Stage::Uncovering;
        // Backwards from the end: the new scene, in place from the next frame, appears as the
        // cover thins.
        if (eg::AnimationPlayer* p = player()) p->play(ANIMATION, -1.0, true);
    } else if (stage_ == Stage::Uncovering) {
        stage_ = Stage::Idle;
        hide();
    }
}

void Dissolve_Transition::switch_scene() {
    // Moving the scene out leaves next_ empty for the next transition.
    eg::Ref<eg::PackedScene> scene = std::move(next_);
    next_ = nullptr;
    if (GameMaster* master = game_master_of(*this, "Dissolve_Transition")) master->deferred_scene_change(scene);
}

}  // namespace game
