// A draw sink that hands every picture it is given to the renderer (decoded and uploaded, as a
// first draw does) and drops the triangles: a frame through it is the CPU's whole share of a
// first draw on a device whose graphics chip fills the pixels (the tree walk, the geometry,
// glyphs rasterised, pictures decoded and uploaded), with none of the software fill.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/render/canvas_drawer.hpp"
#include "engine/render/renderer.hpp"

class UploadingSink : public eg::DrawSink {
public:
    explicit UploadingSink(eg::Renderer& renderer) : renderer_(renderer) {}
    void add_triangles(const eg::Ref<eg::Texture2D>& texture, eg::TextureFilter, const eg::Vertex*, int, const int*, int count) override {
        if (texture && texture.get() != last_) {
            renderer_.upload(*texture);
            last_ = texture.get();
        }
        triangles += count / 3;
    }
    void set_clip(const std::optional<eg::Rect2>&) override {}
    int64_t triangles = 0;

private:
    eg::Renderer& renderer_;
    const eg::Texture2D* last_ = nullptr;
};
