// Game_Modal: the DA Rode results panel. Open (ACTIVE) it shows the high-score table rebuilt
// from the file; closed (DISABLED) its rows are removed and it hides.
#pragma once

#include "engine/ui/color_rect.hpp"

#include <string>

namespace eg {
class Label;
class TextureRect;
}

namespace game {

class Data_Record_Scores;

class Game_Modal : public eg::ColorRect {
    EG_CLASS(Game_Modal, eg::ColorRect)
public:
    enum Modal_State : int { DISABLED = 0, ACTIVE = 1 };

    // The title's font from the viewport width.
    void responsive_view();
    // true: shows the panel and rebuilds the table; false: removes the rows and hides.
    void set_modal_state(bool active);
    // The picture under the title says whose games the table ranks: the level's stars, or
    // the play sign for Play games.
    void show_level_picture(const std::string& variant);

    // "modal_v_box_container/data_record_scores" and the title; null when missing.
    Data_Record_Scores* get_data_record_scores() const;
    eg::Label* get_highscore_label() const;
    eg::TextureRect* get_level_picture() const;

    void _ready() override;
};

}  // namespace game
