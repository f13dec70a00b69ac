// Collects the canvas pass's triangles into SDL_RenderGeometry calls: consecutive triangles
// with the same texture, filter and clip go out as one call. On software renderers an
// unrotated picture quad (sprite, glyph, tile) goes out as one SDL_RenderCopyF instead, and an
// unrotated opaque rectangle of one colour (a background) as one SDL_RenderFillRectF, which
// SDL blits and fills far faster than it rasterises triangles.
#pragma once

#include <SDL.h>

#include <cmath>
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
    // Sends unrotated quads of one colour as rectangle copies and fills (see above).
    void set_copy_quads(bool copy) { copy_quads_ = copy; }
    bool get_copy_quads() const { return copy_quads_; }
    // Counters since the last reset: geometry calls, their triangles, rectangle copies and fills.
    int draw_calls = 0;
    int triangles = 0;
    int copies = 0;
    int fills = 0;
    void reset_counters() { draw_calls = triangles = copies = fills = 0; }

private:
    SDL_Renderer* renderer_;
    std::shared_ptr<int> alive_;
    Ref<Texture2D> texture_;
    TextureFilter filter_ = TextureFilter::Linear;
    std::optional<Rect2> clip_;
    bool clip_empty_ = false;
    bool snap_ = false;
    bool copy_quads_ = false;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;

    // True when the vertices are a quad as CanvasDrawer makes it, an unrotated rectangle on the
    // screen, all of one colour.
    bool is_upright_quad(const Vertex* vertices, int vertex_count, const int* indices, int index_count) const;
    // Draws the quad as one copy when it is an unrotated rectangle of one colour whose picture
    // corners fall on whole texels; false (nothing drawn) otherwise.
    bool try_copy(const Ref<Texture2D>& texture, TextureFilter filter, const Vertex* vertices, int vertex_count,
                  const int* indices, int index_count);
    // Draws the untextured quad as one fill when it is an unrotated opaque rectangle of one
    // colour; false (nothing drawn) otherwise.
    bool try_fill(const Vertex* vertices, int vertex_count, const int* indices, int index_count);
    Vector2 snapped(Vector2 p) const { return snap_ ? Vector2(std::round(p.x), std::round(p.y)) : p; }
};

}  // namespace eg
