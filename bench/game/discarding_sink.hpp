// A draw sink that counts a frame's triangles and drops them: what is left of drawing is the
// engine's own share (walking the tree, building the geometry), the CPU work a phone does
// before its graphics chip fills the pixels.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/render/canvas_drawer.hpp"

class DiscardingSink : public eg::DrawSink {
public:
    void add_triangles(const eg::Ref<eg::Texture2D>&, eg::TextureFilter, const eg::Vertex*, int, const int*, int count) override {
        triangles += count / 3;
    }
    void set_clip(const std::optional<eg::Rect2>&) override {}
    int64_t triangles = 0;
};
