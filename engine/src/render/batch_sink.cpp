#include "render/batch_sink.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace eg {

namespace {
Uint8 channel(float v) {
    return Color::to8(v);
}

// The texel edge `t` (texture pixels) as a whole number, or -1 when it falls between texels or
// outside 0..`size` (a copy would clip there, triangles sample the edge instead).
int whole_texel(float t, float size) {
    const float r = std::round(t);
    return std::fabs(t - r) < 1e-3f && r >= 0.0f && r <= size ? static_cast<int>(r) : -1;
}

bool same_color(const Color& a, const Color& b) {
    return channel(a.r) == channel(b.r) && channel(a.g) == channel(b.g) && channel(a.b) == channel(b.b) && channel(a.a) == channel(b.a);
}
}  // namespace

bool BatchSink::is_upright_quad(const Vertex* v, int vertex_count, const int* idx, int index_count) const {
    // The quad as CanvasDrawer makes it: corners top-left, top-right, bottom-right, bottom-left
    // (mirrored rectangles swap them), in two triangles 0-1-2 and 0-2-3.
    if (vertex_count != 4 || index_count != 6 || idx[0] != 0 || idx[1] != 1 || idx[2] != 2 || idx[3] != 0 || idx[4] != 2 ||
        idx[5] != 3)
        return false;
    const Vector2 p0 = snapped(v[0].position), p1 = snapped(v[1].position), p2 = snapped(v[2].position), p3 = snapped(v[3].position);
    const bool upright = p0.y == p1.y && p2.y == p3.y && p0.x == p3.x && p1.x == p2.x;
    return upright && same_color(v[0].color, v[1].color) && same_color(v[0].color, v[2].color) && same_color(v[0].color, v[3].color);
}

bool BatchSink::try_fill(const Vertex* v, int vertex_count, const int* idx, int index_count) {
    if (!is_upright_quad(v, vertex_count, idx, index_count) || channel(v[0].color.a) != 255) return false;
    flush();  // what came before is drawn first
    const Vector2 p0 = snapped(v[0].position), p1 = snapped(v[1].position), p3 = snapped(v[3].position);
    const float w = p1.x - p0.x, h = p3.y - p0.y;
    if (w == 0.0f || h == 0.0f) return true;  // a quad snapped to nothing covers no pixel
    const SDL_FRect rect{std::min(p0.x, p1.x), std::min(p0.y, p3.y), std::fabs(w), std::fabs(h)};
    const Color& c = v[0].color;
    // Opaque: no blending, SDL fills the rectangle straight into the frame.
    SDL_SetRenderDrawColor(renderer_, channel(c.r), channel(c.g), channel(c.b), 255);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRectF(renderer_, &rect);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    ++fills;
    return true;
}

bool BatchSink::try_copy(const Ref<Texture2D>& texture, TextureFilter filter, const Vertex* v, int vertex_count, const int* idx,
                         int index_count) {
    if (!is_upright_quad(v, vertex_count, idx, index_count)) return false;
    const bool uv_upright = v[0].uv.y == v[1].uv.y && v[2].uv.y == v[3].uv.y && v[0].uv.x == v[3].uv.x && v[1].uv.x == v[2].uv.x;
    if (!uv_upright) return false;
    const Vector2 p0 = snapped(v[0].position), p1 = snapped(v[1].position), p3 = snapped(v[3].position);
    const Vector2 ts = texture->get_size();
    const int sx0 = whole_texel(v[0].uv.x * ts.x, ts.x), sx1 = whole_texel(v[1].uv.x * ts.x, ts.x);
    const int sy0 = whole_texel(v[0].uv.y * ts.y, ts.y), sy1 = whole_texel(v[3].uv.y * ts.y, ts.y);
    if (sx0 < 0 || sx1 < 0 || sy0 < 0 || sy1 < 0 || sx0 == sx1 || sy0 == sy1) return false;

    flush();  // what came before is drawn first
    SDL_Texture* tex = texture->gpu_texture(renderer_, alive_);
    if (!tex) return true;  // the upload failed and said so; the triangles would not draw either
    const float w = p1.x - p0.x, h = p3.y - p0.y;
    if (w == 0.0f || h == 0.0f) return true;  // a quad snapped to nothing covers no pixel
    const SDL_Rect src{std::min(sx0, sx1), std::min(sy0, sy1), std::abs(sx1 - sx0), std::abs(sy1 - sy0)};
    const SDL_FRect dst{std::min(p0.x, p1.x), std::min(p0.y, p3.y), std::fabs(w), std::fabs(h)};
    // Mirrored when the picture runs the other way from the rectangle.
    int flip = SDL_FLIP_NONE;
    if ((w < 0) != (sx1 < sx0)) flip |= SDL_FLIP_HORIZONTAL;
    if ((h < 0) != (sy1 < sy0)) flip |= SDL_FLIP_VERTICAL;

    const Color& c = v[0].color;
    const Uint8 r = channel(c.r), g = channel(c.g), b = channel(c.b), a = channel(c.a);
    // Opaque pixels need no blending: SDL then copies or stretches them straight into the
    // frame, without its per-pixel blend and, when scaling, a temporary picture per copy.
    const bool opaque = a == 255 && texture->is_region_opaque(src.x, src.y, src.w, src.h);
    SDL_SetTextureScaleMode(tex, filter == TextureFilter::Nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    SDL_SetTextureColorMod(tex, r, g, b);
    SDL_SetTextureAlphaMod(tex, a);
    if (opaque) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    if (flip == SDL_FLIP_NONE) SDL_RenderCopyF(renderer_, tex, &src, &dst);
    else SDL_RenderCopyExF(renderer_, tex, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
    // Geometry calls take their colour from the vertices and expect an unmodulated, blending texture.
    if (r != 255 || g != 255 || b != 255) SDL_SetTextureColorMod(tex, 255, 255, 255);
    if (a != 255) SDL_SetTextureAlphaMod(tex, 255);
    if (opaque) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    ++copies;
    return true;
}

void BatchSink::add_triangles(const Ref<Texture2D>& texture, TextureFilter filter, const Vertex* vertices, int vertex_count,
                              const int* indices, int index_count) {
    if (clip_empty_ || vertex_count <= 0 || index_count <= 0) return;
    if (copy_quads_ && texture && try_copy(texture, filter, vertices, vertex_count, indices, index_count)) return;
    if (copy_quads_ && !texture && try_fill(vertices, vertex_count, indices, index_count)) return;
    if (texture != texture_ || (texture && filter != filter_)) {
        flush();
        texture_ = texture;
        filter_ = filter;
    }
    const int base = static_cast<int>(vertices_.size());
    for (int i = 0; i < vertex_count; ++i) {
        const Vertex& v = vertices[i];
        SDL_Vertex out;
        const Vector2 p = snapped(v.position);
        out.position = SDL_FPoint{p.x, p.y};
        out.color = SDL_Color{channel(v.color.r), channel(v.color.g), channel(v.color.b), channel(v.color.a)};
        // SDL refuses a whole call when one coordinate leaves 0..1 (a region past the picture's
        // edge), which would drop every picture batched with it; the edge texels stretch instead.
        out.tex_coord = SDL_FPoint{std::clamp(v.uv.x, 0.0f, 1.0f), std::clamp(v.uv.y, 0.0f, 1.0f)};
        vertices_.push_back(out);
    }
    for (int i = 0; i < index_count; ++i) indices_.push_back(base + indices[i]);
}

void BatchSink::set_clip(const std::optional<Rect2>& screen_rect) {
    if (screen_rect == clip_) return;
    flush();
    clip_ = screen_rect;
    clip_empty_ = false;
    if (!clip_) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const int x0 = static_cast<int>(std::floor(clip_->position.x)), y0 = static_cast<int>(std::floor(clip_->position.y));
    const int x1 = static_cast<int>(std::ceil(clip_->end().x)), y1 = static_cast<int>(std::ceil(clip_->end().y));
    if (x1 <= x0 || y1 <= y0) {
        clip_empty_ = true;  // nothing shows through an empty clip
        return;
    }
    SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
    SDL_RenderSetClipRect(renderer_, &r);
}

void BatchSink::flush() {
    if (indices_.empty()) {
        vertices_.clear();
        return;
    }
    SDL_Texture* tex = nullptr;
    if (texture_) {
        tex = texture_->gpu_texture(renderer_, alive_);
        if (tex) SDL_SetTextureScaleMode(tex, filter_ == TextureFilter::Nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    }
    if (!texture_ || tex) {
        SDL_RenderGeometry(renderer_, tex, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size()));
        ++draw_calls;
        triangles += static_cast<int>(indices_.size() / 3);
    }
    vertices_.clear();
    indices_.clear();
}

}  // namespace eg
