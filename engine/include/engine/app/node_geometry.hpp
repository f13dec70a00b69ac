// Where a node is on screen, for tapping a node by name and for tree dumps. Controls and
// sprites belong to the render and interface modules, which register a provider each; the
// first provider that knows the node answers.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/math.hpp"

namespace eg {

class Node;

class NodeGeometry {
public:
    // Returns the node's rectangle on screen in pixels, or nothing when it has none.
    using Provider = std::function<std::optional<Rect2>(const Node&)>;
    void add_provider(Provider provider) { providers_.push_back(std::move(provider)); }

    // The rectangle of `node` on screen, by the first provider that knows it; nothing if none does.
    std::optional<Rect2> global_rect(const Node& node) const;

private:
    std::vector<Provider> providers_;
};

}  // namespace eg
