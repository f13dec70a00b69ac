// Score_Sprite: the DA Rode score badge, a picture with the score written on it and a short
// flash for each point. The game writes the score and plays the flash.
#pragma once

#include "engine/render/sprite_2d.hpp"

namespace eg {
class AnimationPlayer;
class Label;
}  // namespace eg

namespace game {

class Score_Sprite : public eg::Sprite2D {
    EG_CLASS(Score_Sprite, eg::Sprite2D)
public:
    // Plays "score_flash".
    void scored_point_animation();

    // "animation_player" and the "score" label; null when missing.
    eg::AnimationPlayer* get_score_animation() const;
    eg::Label* get_value() const;
};

}  // namespace game
