/*
 * Narrows the viewport metrics shared through GameMaster for as long as a PortraitColumn lives and
 * restores the saved ones in its destructor, so nested columns must end in reverse order.
 */
#include "core/portrait_column.hpp"

#include <algorithm>

namespace game {

// A view of 390 by 844 gives 39, so the floor of 44 applies; 768 by 1024 gives 76.8.
float smallest_child_control(eg::Vector2 view) { return std::max(0.1f * std::min(view.x, view.y), 44.0f); }

PortraitColumn::PortraitColumn(GameMaster& master, float width, bool on_screen_centre)
    : master_(master), size_(master.viewport_size), center_(master.viewport_center) {
    master_.viewport_size = eg::Vector2(width, size_.y);
    if (!on_screen_centre) master_.viewport_center = eg::Vector2(width * 0.5f, 0.0f);
}

PortraitColumn::~PortraitColumn() {
    master_.viewport_size = size_;
    master_.viewport_center = center_;
}

}  // namespace game
