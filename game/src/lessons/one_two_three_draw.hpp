// One_Two_Three_Draw: the numbers lesson. Its strip carries the numbers 1 to 100 and scrolls
// silently at one pixel per frame; there is no language button.
#pragma once

#include "lessons/scroll_drawing.hpp"

namespace game {

class One_Two_Three_Draw : public Scroll_Drawing {
    EG_CLASS(One_Two_Three_Draw, Scroll_Drawing)
public:
    // "1 2 3 ... 100".
    static std::string numbers_text();

    void _ready() override;
};

}  // namespace game
