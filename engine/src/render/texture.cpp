#include "engine/render/texture.hpp"

#include <SDL.h>

#include <vector>

#include "engine/core/class_db.hpp"
#include "engine/core/log.hpp"
#include "render/gpu_texture.hpp"

namespace eg {

EG_REGISTER_CLASS(Texture2D) {
    b.method("get_width", &Texture2D::get_width);
    b.method("get_height", &Texture2D::get_height);
    b.method("get_size", &Texture2D::get_size);
}

namespace {
constexpr int MAX_SIZE = 16384;
// The renderer's copy is ARGB8888: SDL's software blitters have fast paths for it (and window
// surfaces use it), while RGBA32 targets and sources fall to its slow generic blitter.
constexpr Uint32 UPLOAD_FORMAT = SDL_PIXELFORMAT_ARGB8888;
// Regions remembered by is_region_opaque before the memory starts over (glyph pages ask per glyph).
constexpr size_t MAX_OPAQUE_REGIONS = 4096;
}

void Texture2D::SurfaceDeleter::operator()(SDL_Surface* s) const {
    SDL_FreeSurface(s);
}

Texture2D::Texture2D() = default;
Texture2D::~Texture2D() = default;

Ref<Texture2D> Texture2D::from_surface(const SDL_Surface* surface) {
    if (!surface) {
        log_error("Texture2D: no picture to copy");
        return nullptr;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(surface), SDL_PIXELFORMAT_RGBA32, 0);
    if (!converted) {
        log_error(std::string("Texture2D: cannot convert picture: ") + SDL_GetError());
        return nullptr;
    }
    auto texture = std::make_shared<Texture2D>();
    texture->surface_.reset(converted);
    return texture;
}

Ref<Texture2D> Texture2D::create(int width, int height, Color fill) {
    if (width < 1 || height < 1 || width > MAX_SIZE || height > MAX_SIZE) {
        log_error("Texture2D: invalid size " + std::to_string(width) + "x" + std::to_string(height));
        return nullptr;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        log_error(std::string("Texture2D: cannot allocate picture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, Color::to8(fill.r), Color::to8(fill.g), Color::to8(fill.b), Color::to8(fill.a)));
    auto texture = std::make_shared<Texture2D>();
    texture->surface_.reset(s);
    return texture;
}

Ref<Texture2D> Texture2D::create_placeholder(int size) {
    if (size < 2) size = 2;
    auto texture = create(size, size, Color(1, 1, 1, 1));
    if (!texture) return nullptr;
    const int cell = size / 2 > 8 ? 8 : size / 2;
    const Color magenta(1, 0, 1, 1);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (((x / cell) + (y / cell)) % 2 == 0) texture->set_pixel(x, y, magenta);
    texture->placeholder_ = true;
    texture->filter_ = TextureFilter::Nearest;
    return texture;
}

int Texture2D::get_width() const {
    return surface_ ? surface_->w : 0;
}

int Texture2D::get_height() const {
    return surface_ ? surface_->h : 0;
}

Color Texture2D::get_pixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return Color(0, 0, 0, 0);
    const auto* row = static_cast<const uint8_t*>(surface_->pixels) + static_cast<size_t>(y) * surface_->pitch;
    const uint8_t* p = row + static_cast<size_t>(x) * 4;
    return Color::from_rgba8(p[0], p[1], p[2], p[3]);
}

void Texture2D::set_pixel(int x, int y, Color color) {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return;
    auto* row = static_cast<uint8_t*>(surface_->pixels) + static_cast<size_t>(y) * surface_->pitch;
    uint8_t* p = row + static_cast<size_t>(x) * 4;
    p[0] = Color::to8(color.r);
    p[1] = Color::to8(color.g);
    p[2] = Color::to8(color.b);
    p[3] = Color::to8(color.a);
    mark_dirty();
}

size_t Texture2D::get_memory_bytes() const {
    return surface_ ? static_cast<size_t>(surface_->pitch) * static_cast<size_t>(surface_->h) : 0;
}

bool Texture2D::is_region_opaque(int x, int y, int w, int h) const {
    if (!surface_ || w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > surface_->w || y + h > surface_->h) return false;
    if (opaque_version_ != version_ || opaque_regions_.size() > MAX_OPAQUE_REGIONS) {
        opaque_regions_.clear();
        opaque_version_ = version_;
    }
    const uint64_t key = (static_cast<uint64_t>(x) << 48) | (static_cast<uint64_t>(y) << 32) | (static_cast<uint64_t>(w) << 16) |
                         static_cast<uint64_t>(h);
    auto known = opaque_regions_.find(key);
    if (known != opaque_regions_.end()) return known->second;
    bool opaque = true;
    for (int row = y; row < y + h && opaque; ++row) {
        const auto* p = static_cast<const uint8_t*>(surface_->pixels) + static_cast<size_t>(row) * surface_->pitch + static_cast<size_t>(x) * 4;
        for (int i = 0; i < w; ++i)
            if (p[i * 4 + 3] != 255) {
                opaque = false;
                break;
            }
    }
    opaque_regions_.emplace(key, opaque);
    return opaque;
}

SDL_Texture* Texture2D::gpu_texture(SDL_Renderer* renderer, const std::shared_ptr<int>& alive) const {
    if (!surface_ || !renderer) return nullptr;
    if (!gpu_) gpu_ = std::make_unique<detail::GpuTexture>();
    detail::GpuTexture& g = *gpu_;
    const bool same_renderer = g.renderer == renderer && !g.alive.expired() && g.alive.lock() == alive;
    if (!same_renderer) {
        g.release();
        g.failed = false;
    }
    if (g.failed) return nullptr;
    if (!g.texture) {
        g.texture = SDL_CreateTexture(renderer, UPLOAD_FORMAT, SDL_TEXTUREACCESS_STATIC, surface_->w, surface_->h);
        if (!g.texture) {
            log_error(std::string("Texture2D: cannot upload picture '") + get_path() + "': " + SDL_GetError());
            g.failed = true;
            return nullptr;
        }
        SDL_SetTextureBlendMode(g.texture, SDL_BLENDMODE_BLEND);
        g.renderer = renderer;
        g.alive = alive;
        g.version = 0;
    }
    if (g.version != version_) {
        const int w = surface_->w, h = surface_->h;
        std::vector<uint32_t> converted(static_cast<size_t>(w) * static_cast<size_t>(h));
        if (SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, surface_->pixels, surface_->pitch, UPLOAD_FORMAT, converted.data(), w * 4) != 0 ||
            SDL_UpdateTexture(g.texture, nullptr, converted.data(), w * 4) != 0) {
            log_error(std::string("Texture2D: cannot upload picture '") + get_path() + "': " + SDL_GetError());
        }
        g.version = version_;
    }
    return g.texture;
}

}  // namespace eg
