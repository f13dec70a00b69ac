#include "render/batch_sink.hpp"

#include <cmath>

namespace eg {

namespace {
Uint8 channel(float v) {
    return Color::to8(v);
}
}  // namespace

void BatchSink::add_triangles(const Ref<Texture2D>& texture, TextureFilter filter, const Vertex* vertices, int vertex_count,
                              const int* indices, int index_count) {
    if (clip_empty_ || vertex_count <= 0 || index_count <= 0) return;
    if (texture != texture_ || (texture && filter != filter_)) {
        flush();
        texture_ = texture;
        filter_ = filter;
    }
    const int base = static_cast<int>(vertices_.size());
    for (int i = 0; i < vertex_count; ++i) {
        const Vertex& v = vertices[i];
        SDL_Vertex out;
        out.position = snap_ ? SDL_FPoint{std::round(v.position.x), std::round(v.position.y)} : SDL_FPoint{v.position.x, v.position.y};
        out.color = SDL_Color{channel(v.color.r), channel(v.color.g), channel(v.color.b), channel(v.color.a)};
        out.tex_coord = SDL_FPoint{v.uv.x, v.uv.y};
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
