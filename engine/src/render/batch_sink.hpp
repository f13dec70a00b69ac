// Collects the canvas pass's triangles into SDL_RenderGeometry calls: consecutive triangles
// with the same texture, filter and clip go out as one call.
#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/render/canvas_drawer.hpp"

namespace eg {

class BatchSink : public DrawSink {
public:
    BatchSink(SDL_Renderer* renderer, std::shared_ptr<int> alive) : renderer_(renderer), alive_(std::move(alive)) {}

    void add_triangles(const Ref<Texture2D>& texture, TextureFilter filter, const Vertex* vertices, int vertex_count,
                       const int* indices, int index_count) override;
    void set_clip(const std::optional<Rect2>& screen_rect) override;
    // Sends what is pending to the renderer.
    void flush();
    // Rounds every corner to a whole pixel: SDL's software renderer truncates the rectangles it
    // makes of quads, which leaves one-pixel seams between neighbours at fractional edges.
    void set_snap_to_pixels(bool snap) { snap_ = snap; }
    // Counters since the last reset.
    int draw_calls = 0;
    int triangles = 0;
    void reset_counters() { draw_calls = triangles = 0; }

private:
    SDL_Renderer* renderer_;
    std::shared_ptr<int> alive_;
    Ref<Texture2D> texture_;
    TextureFilter filter_ = TextureFilter::Linear;
    std::optional<Rect2> clip_;
    bool clip_empty_ = false;
    bool snap_ = false;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace eg
