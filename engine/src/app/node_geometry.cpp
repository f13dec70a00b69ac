/*
 * Asks the registered providers in order and returns the first rectangle offered.
 */
#include "engine/app/node_geometry.hpp"

namespace eg {

std::optional<Rect2> NodeGeometry::global_rect(const Node& node) const {
    for (const Provider& p : providers_)
        if (std::optional<Rect2> r = p(node)) return r;
    return std::nullopt;
}

}  // namespace eg
