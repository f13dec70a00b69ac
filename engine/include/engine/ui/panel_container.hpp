// A container that draws the "panel" style box behind its children and keeps them inside the
// style's content margins.
#pragma once

#include "engine/ui/container.hpp"

namespace eg {

class PanelContainer : public Container {
    EG_CLASS(PanelContainer, Container)
public:
    PanelContainer();

    // The largest child's minimum plus the style's margins.
    Vector2 get_minimum_size() const override;
    void _draw(CanvasDrawer& drawer) override;

protected:
    void sort() override;
    void theme_items_changed() override { queue_sort(); }
};

}  // namespace eg
