// The frame's canvas pass: walks the tree, orders the visible canvas items by layer, then z
// index, then tree order, culls those off the screen and draws each into a DrawSink.
// Independent of SDL, so the order and the transforms can be checked with a recording sink.
#pragma once

#include <cstdint>

#include "engine/core/math.hpp"
#include "engine/render/canvas_drawer.hpp"

namespace eg {

class Node;
class Viewport;

// What one canvas pass did, for diagnostics and benchmarks.
struct CanvasPassStats {
    int items_drawn = 0;
    int items_culled = 0;
};

// Draws every visible canvas item under `root` into `sink`. The world (layer 0) goes through
// the viewport's camera; canvas layers use their own transform. Items whose draw rectangle
// lies outside `viewport.get_visible_rect()` are skipped.
CanvasPassStats draw_canvas(Node& root, const Viewport& viewport, DrawSink& sink);

}  // namespace eg
