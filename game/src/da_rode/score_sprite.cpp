/*
 * Finds the badge's animation player and score label by node name on each call and plays the
 * flash, which is skipped when there is no player.
 */
#include "da_rode/score_sprite.hpp"

#include "engine/render/animation_player.hpp"
#include "engine/ui/label.hpp"

namespace game {

EG_REGISTER_CLASS(Score_Sprite) { b.method("scored_point_animation", &Score_Sprite::scored_point_animation); }

eg::AnimationPlayer* Score_Sprite::get_score_animation() const { return get_node_as<eg::AnimationPlayer>("animation_player"); }

eg::Label* Score_Sprite::get_value() const { return get_node_as<eg::Label>("score"); }

void Score_Sprite::scored_point_animation() {
    if (eg::AnimationPlayer* player = get_score_animation()) player->play("score_flash");
}

}  // namespace game
