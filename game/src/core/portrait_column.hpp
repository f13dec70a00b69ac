// The portrait design kept whole on any screen. The layout rules size everything from the
// viewport width, which runs off the bottom on landscape and near-square screens; a screen
// that would overflow lays its design out in a centred column of a narrower width, with the
// rest of the screen (background, garden) continuing at the sides.
#pragma once

#include "core/game_master.hpp"

namespace game {

// The least a control a child presses may measure on `view`: a tenth of the shorter side,
// and never under 44 px.
float smallest_child_control(eg::Vector2 view);

// While it lives, the layout toolkit sees the viewport as a column `width` wide and as high
// as the screen: sizes follow the column, and centred placements centre in it (a column
// control at the left of its own space) or, with `on_screen_centre`, on the screen's centre
// (controls placed in the whole screen). The screen's own metrics come back when it goes.
class PortraitColumn {
public:
    PortraitColumn(GameMaster& master, float width, bool on_screen_centre = false);
    ~PortraitColumn();
    PortraitColumn(const PortraitColumn&) = delete;
    PortraitColumn& operator=(const PortraitColumn&) = delete;

private:
    GameMaster& master_;
    eg::Vector2 size_;
    eg::Vector2 center_;
};

}  // namespace game
