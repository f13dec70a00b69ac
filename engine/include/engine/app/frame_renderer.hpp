// What the main loop needs from the drawing side, so that the render module plugs in later:
// a frame is begun, the tree drawn, the picture presented, and any frame can be saved.
// The default draws nothing and has no pictures to save (headless runs without a renderer).
#pragma once

#include <string>

#include "engine/core/math.hpp"

namespace eg {

class SceneTree;

class FrameRenderer {
public:
    virtual ~FrameRenderer() = default;

    // True when frames are really drawn (screenshots possible).
    virtual bool is_available() const { return false; }
    // Starts a frame.
    virtual void begin_frame() {}
    // Draws the tree's canvas items.
    virtual void draw(SceneTree& /*tree*/) {}
    // Shows the frame.
    virtual void present() {}
    // Saves the last drawn frame as a PNG at `path`; false (with an error line) when it cannot.
    virtual bool save_screenshot(const std::string& path);
    // The size, in layout units, that pointer and finger positions are given in: the base
    // size, which the renderer scales to the window (on a high-density screen the window has
    // more pixels than that). Zero when there is no drawing surface.
    virtual Vector2 get_input_size() const { return {}; }
};

}  // namespace eg
