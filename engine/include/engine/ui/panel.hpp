// A control that draws the theme's "panel" style box over its rectangle (a background).
#pragma once

#include "engine/ui/control.hpp"

namespace eg {

class Panel : public Control {
    EG_CLASS(Panel, Control)
public:
    void _draw(CanvasDrawer& drawer) override;
};

}  // namespace eg
