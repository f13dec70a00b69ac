// A tree dump: the whole scene tree as JSON for tests and review. `frame`, `paused`,
// `current_scene` (the name of the current scene's root), `pointer` (the last pointer position
// the input saw, where the tree has an input service), and `tree`: for every node from the
// root (autoloads included) its `name`, `type`, `visible` and `position` (where it has them),
// `global_rect` (where a geometry provider knows it), `covered` for a shown control that takes
// pointer events (true when a tap at its centre would not reach it: another control on top,
// or its part of the tree paused), `properties` (every stored property that differs from its
// class default), then `children`.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/variant.hpp"

namespace eg {

class SceneTree;
class NodeGeometry;

// The dump as a Variant tree at `frame` (the main loop's count from 0); `geometry` may be null.
Variant dump_tree(const SceneTree& tree, const NodeGeometry* geometry, int64_t frame);
// Writes the dump to `path` as readable JSON; false (with an error line) when it cannot.
bool write_tree_dump(const SceneTree& tree, const NodeGeometry* geometry, int64_t frame, const std::string& path);

}  // namespace eg
