// Game_Modal: the DA Rode results panel. Open (ACTIVE) it shows the high-score table rebuilt
// from the file; closed (DISABLED) its rows are removed and it hides.
#pragma once

#include "engine/ui/color_rect.hpp"

namespace eg {
class Label;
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

    // "modal_v_box_container/data_record_scores" and the title; null when missing.
    Data_Record_Scores* get_data_record_scores() const;
    eg::Label* get_highscore_label() const;

    void _ready() override;
};

}  // namespace game
