// A control filled with one colour.
#pragma once

#include "engine/ui/control.hpp"

namespace eg {

class ColorRect : public Control {
    EG_CLASS(ColorRect, Control)
public:
    Color get_color() const { return color_; }
    void set_color(Color color) { color_ = color; }

    void _draw(CanvasDrawer& drawer) override;

private:
    Color color_;
};

}  // namespace eg
