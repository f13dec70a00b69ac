#include "engine/render/texture.hpp"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <future>
#include <system_error>
#include <thread>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <vector>

#include "engine/core/class_db.hpp"
#include "engine/core/log.hpp"
#include "render/gpu_texture.hpp"
#include "render/picture_file.hpp"

namespace eg {

EG_REGISTER_CLASS(Texture2D) {
    b.method("get_width", &Texture2D::get_width);
    b.method("get_height", &Texture2D::get_height);
    b.method("get_size", &Texture2D::get_size);
}

namespace {
constexpr int MAX_SIZE = detail::MAX_PICTURE_SIZE;
// The renderer's copy is ARGB8888: SDL's software blitters have fast paths for it (and window
// surfaces use it), while RGBA32 targets and sources fall to its slow generic blitter.
constexpr Uint32 UPLOAD_FORMAT = SDL_PIXELFORMAT_ARGB8888;
// Regions remembered by is_region_opaque before the memory starts over (glyph pages ask per glyph).
constexpr size_t MAX_OPAQUE_REGIONS = 4096;

// The placeholder's pattern: magenta and white squares of up to 8 pixels.
void paint_checker(SDL_Surface& s) {
    const int cell = std::max(1, std::min(8, std::min(s.w, s.h) / 2));
    for (int y = 0; y < s.h; ++y) {
        auto* p = static_cast<uint8_t*>(s.pixels) + static_cast<size_t>(y) * static_cast<size_t>(s.pitch);
        for (int x = 0; x < s.w; ++x, p += 4) {
            const bool magenta = ((x / cell) + (y / cell)) % 2 == 0;
            p[0] = 255;
            p[1] = magenta ? 0 : 255;
            p[2] = 255;
            p[3] = 255;
        }
    }
}

// One bit per pixel of `s` (RGBA32), set where it is fully opaque, rows of (w + 63) / 64 words.
std::vector<uint64_t> opaque_bits_of(const SDL_Surface& s) {
    const int words = (s.w + 63) / 64;
    std::vector<uint64_t> bits(static_cast<size_t>(words) * static_cast<size_t>(s.h), 0);
    for (int y = 0; y < s.h; ++y) {
        const auto* p = static_cast<const uint8_t*>(s.pixels) + static_cast<size_t>(y) * static_cast<size_t>(s.pitch);
        uint64_t* row = bits.data() + static_cast<size_t>(y) * static_cast<size_t>(words);
        for (int x0 = 0; x0 < s.w; x0 += 64) {
            uint64_t word = 0;
            const int n = std::min(64, s.w - x0);
            for (int i = 0; i < n; ++i) word |= uint64_t{p[(x0 + i) * 4 + 3] == 255} << i;
            row[x0 / 64] = word;
        }
    }
    return bits;
}

// RGBA32 to ARGB8888 where the pixels lie, on a little-endian machine (R G B A in memory to
// B G R A): red and blue swap places in each pixel.
void swap_red_and_blue(SDL_Surface& s) {
    for (int y = 0; y < s.h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s.pixels) + static_cast<size_t>(y) * static_cast<size_t>(s.pitch));
        for (int x = 0; x < s.w; ++x) {
            const uint32_t v = row[x];
            row[x] = (v & 0xFF00FF00u) | ((v & 0x000000FFu) << 16) | ((v >> 16) & 0x000000FFu);
        }
    }
}

// True when bits [x0, x1) of `row` are all set.
bool bits_all_set(const uint64_t* row, int x0, int x1) {
    while (x0 < x1) {
        const int bit = x0 % 64;
        const int n = std::min(64 - bit, x1 - x0);
        const uint64_t mask = (n == 64 ? ~uint64_t{0} : (uint64_t{1} << n) - 1) << bit;
        if ((row[x0 / 64] & mask) != mask) return false;
        x0 += n;
    }
    return true;
}
}  // namespace

void Texture2D::SurfaceDeleter::operator()(SDL_Surface* s) const {
    // Pixels decoded ahead are the decoder's own block (see decode_ahead); SDL frees the
    // pixels of every other surface itself.
    void* own = s && (s->flags & SDL_PREALLOC) ? s->pixels : nullptr;
    SDL_FreeSurface(s);
    std::free(own);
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
    texture->size_ = Vector2i(converted->w, converted->h);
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
    texture->size_ = Vector2i(width, height);
    return texture;
}

Ref<Texture2D> Texture2D::create_placeholder(int size) {
    if (size < 2) size = 2;
    auto texture = create(size, size, Color(1, 1, 1, 1));
    if (!texture) return nullptr;
    paint_checker(*texture->surface_);
    texture->placeholder_ = true;
    texture->filter_ = TextureFilter::Nearest;
    return texture;
}

Ref<Texture2D> Texture2D::load_from_file(const std::string& full_path, const std::string& path) {
    Result<Vector2i> size = detail::read_picture_size(full_path);
    if (!size) {
        log_error("Cannot read picture '" + path + "': " + size.reason());
        return nullptr;
    }
    auto texture = std::make_shared<Texture2D>();
    texture->size_ = *size;
    texture->file_ = full_path;
    texture->set_path(path);
    return texture;
}

int Texture2D::get_width() const {
    return size_.x;
}

int Texture2D::get_height() const {
    return size_.y;
}

void Texture2D::decode_ahead() const {
    decode_ahead({this});
}

void Texture2D::decode_ahead(const std::vector<const Texture2D*>& textures) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // No threads in this build: the pictures decode on first use.
    (void)textures;
    return;
#else
    struct Job {
        std::string file;
        std::promise<Result<Decoded>> done;
    };
    std::vector<Job> jobs;
    for (const Texture2D* t : textures) {
        if (!t || t->surface_ || t->file_.empty() || t->ahead_.valid()) continue;
        if (t->gpu_ && t->gpu_->texture && t->gpu_->version == t->version_) continue;  // the renderer has it
        Job job;
        job.file = t->file_;
        t->ahead_ = job.done.get_future();
        jobs.push_back(std::move(job));
    }
    if (jobs.empty()) return;
    try {
        std::thread([jobs = std::move(jobs)]() mutable {
            for (Job& job : jobs) {
                // The decoder's own block becomes the pixels: no second copy is made or kept.
                int w = 0, h = 0;
                Result<std::unique_ptr<uint8_t, detail::FreeBlock>> block = detail::decode_picture_pixels(job.file, w, h);
                if (!block) {
                    job.done.set_value(block.failure());
                    continue;
                }
                Decoded out;
                out.pixels.reset(SDL_CreateRGBSurfaceWithFormatFrom(block->get(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32));
                if (!out.pixels) {
                    job.done.set_value(Failure{Error::ERR_OUT_OF_MEMORY, std::string("cannot allocate the picture: ") + SDL_GetError()});
                    continue;
                }
                (void)block->release();  // the surface's now (SDL_PREALLOC)
                // The opacity, which the upload would otherwise scan for, comes along, and the
                // pixels come in the renderer's order, ready to go over as they are.
                out.opaque_bits = opaque_bits_of(*out.pixels);
                if constexpr (UPLOAD_FORMAT == SDL_PIXELFORMAT_ARGB8888 && SDL_BYTEORDER == SDL_LIL_ENDIAN) {
                    swap_red_and_blue(*out.pixels);
                    out.upload_order = true;
                }
                job.done.set_value(std::move(out));
            }
#ifdef __GLIBC__
            // The decoder's own buffers, freed above, go back to the system: this thread's heap
            // would otherwise keep them for as long as the process runs. A moment later, so
            // that it does not hold up the screen being built meanwhile.
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            ::malloc_trim(0);
#endif
        }).detach();
    } catch (const std::system_error&) {
        // No thread to be had: the pictures decode on first use, as without this call.
        for (const Texture2D* t : textures)
            if (t) t->ahead_ = {};
    }
#endif
}

bool Texture2D::keep_ahead(Result<Decoded> taken) const {
    if (taken) {
        if (taken->upload_order) swap_red_and_blue(*taken->pixels);  // the swap is its own inverse
        surface_ = std::move(taken->pixels);
        return true;
    }
    log_error("Cannot read picture '" + get_path() + "': " + taken.reason());
    become_checker();
    return surface_ != nullptr;
}

Result<Texture2D::Decoded> Texture2D::take_ahead() const {
    Result<Decoded> taken = ahead_.get();
    if (taken && (taken->pixels->w != size_.x || taken->pixels->h != size_.y))
        return Failure{Error::ERR_FILE_CORRUPT, "the file changed size since it was loaded"};
    if (taken && opaque_bits_.empty()) {
        opaque_row_words_ = (size_.x + 63) / 64;
        opaque_bits_ = std::move(taken->opaque_bits);
    }
    return taken;
}

bool Texture2D::ensure_pixels() const {
    if (surface_) return true;
    if (file_.empty()) return false;
    if (ahead_.valid()) return keep_ahead(take_ahead());
    Result<detail::SurfacePtr> decoded = detail::decode_picture(file_);
    if (decoded && ((*decoded)->w != size_.x || (*decoded)->h != size_.y))
        decoded = Failure{Error::ERR_FILE_CORRUPT, "the file changed size since it was loaded"};
    if (!decoded) {
        log_error("Cannot read picture '" + get_path() + "': " + decoded.reason());
        become_checker();
        return surface_ != nullptr;
    }
    surface_.reset(decoded->release());
    return true;
}

void Texture2D::become_checker() const {
    file_.clear();
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, size_.x, size_.y, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface_) {
        log_error(std::string("Texture2D: cannot allocate picture: ") + SDL_GetError());
        return;
    }
    paint_checker(*surface_);
    placeholder_ = true;
    filter_ = TextureFilter::Nearest;
    opaque_bits_.clear();
    opaque_regions_.clear();
    if (gpu_) gpu_->version = 0;  // whatever the renderer holds is not the checker
}

void Texture2D::pin_pixels() const {
    ensure_pixels();
    file_.clear();
    opaque_bits_.clear();
}

void Texture2D::release_pixels_if_unneeded() const {
    if (file_.empty() || !surface_) return;
    if (opaque_bits_.empty()) {
        // Opacity is what drawing still asks of the pixels: keep it, one bit each.
        opaque_row_words_ = (size_.x + 63) / 64;
        opaque_bits_ = opaque_bits_of(*surface_);
    }
    surface_.reset();
}

SDL_Surface* Texture2D::get_surface() const {
    pin_pixels();
    return surface_.get();
}

uint8_t* Texture2D::get_row_rgba(int y) {
    if (y < 0 || y >= size_.y) return nullptr;
    pin_pixels();
    if (!surface_) return nullptr;
    return static_cast<uint8_t*>(surface_->pixels) + static_cast<size_t>(y) * surface_->pitch;
}

void Texture2D::mark_dirty() {
    pin_pixels();
    ++version_;
    dirty_all_ = true;
}

void Texture2D::mark_dirty(int x, int y, int w, int h) {
    pin_pixels();
    ++version_;
    if (dirty_all_) return;
    const int x0 = std::clamp(x, 0, size_.x), y0 = std::clamp(y, 0, size_.y);
    const int x1 = std::clamp(x + std::max(0, w), 0, size_.x), y1 = std::clamp(y + std::max(0, h), 0, size_.y);
    if (x1 <= x0 || y1 <= y0) return;
    if (dirty_x1_ <= dirty_x0_ || dirty_y1_ <= dirty_y0_) {
        dirty_x0_ = x0, dirty_y0_ = y0, dirty_x1_ = x1, dirty_y1_ = y1;
        return;
    }
    dirty_x0_ = std::min(dirty_x0_, x0), dirty_y0_ = std::min(dirty_y0_, y0);
    dirty_x1_ = std::max(dirty_x1_, x1), dirty_y1_ = std::max(dirty_y1_, y1);
}

Color Texture2D::get_pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= size_.x || y >= size_.y || !ensure_pixels()) return Color(0, 0, 0, 0);
    const auto* row = static_cast<const uint8_t*>(surface_->pixels) + static_cast<size_t>(y) * surface_->pitch;
    const uint8_t* p = row + static_cast<size_t>(x) * 4;
    return Color::from_rgba8(p[0], p[1], p[2], p[3]);
}

void Texture2D::set_pixel(int x, int y, Color color) {
    if (x < 0 || y < 0 || x >= size_.x || y >= size_.y) return;
    pin_pixels();
    if (!surface_) return;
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
    if (w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > size_.x || y + h > size_.y) return false;
    if (opaque_version_ != version_ || opaque_regions_.size() > MAX_OPAQUE_REGIONS) {
        opaque_regions_.clear();
        opaque_version_ = version_;
    }
    const uint64_t key = (static_cast<uint64_t>(x) << 48) | (static_cast<uint64_t>(y) << 32) | (static_cast<uint64_t>(w) << 16) |
                         static_cast<uint64_t>(h);
    auto known = opaque_regions_.find(key);
    if (known != opaque_regions_.end()) return known->second;
    const bool opaque = scan_opaque(x, y, w, h);
    opaque_regions_.emplace(key, opaque);
    return opaque;
}

bool Texture2D::scan_opaque(int x, int y, int w, int h) const {
    if (!surface_ && !opaque_bits_.empty()) {
        for (int row = y; row < y + h; ++row)
            if (!bits_all_set(opaque_bits_.data() + static_cast<size_t>(row) * static_cast<size_t>(opaque_row_words_), x, x + w))
                return false;
        return true;
    }
    if (!ensure_pixels()) return false;
    for (int row = y; row < y + h; ++row) {
        const auto* p = static_cast<const uint8_t*>(surface_->pixels) + static_cast<size_t>(row) * surface_->pitch + static_cast<size_t>(x) * 4;
        for (int i = 0; i < w; ++i)
            if (p[i * 4 + 3] != 255) return false;
    }
    return true;
}

bool Texture2D::upload_leaving_pixels(SDL_Texture* texture) const {
    // Only a loaded picture's pixels leave memory after an upload; the swap is for a
    // little-endian memory order (RGBA32 is R G B A there, ARGB8888 B G R A).
    static_assert(UPLOAD_FORMAT == SDL_PIXELFORMAT_ARGB8888);
    if (file_.empty() || SDL_BYTEORDER != SDL_LIL_ENDIAN) return false;
    if (opaque_bits_.empty()) {  // not brought by a decode ahead, nor kept from an earlier upload
        opaque_row_words_ = (size_.x + 63) / 64;
        opaque_bits_ = opaque_bits_of(*surface_);
    }
    swap_red_and_blue(*surface_);
    if (SDL_UpdateTexture(texture, nullptr, surface_->pixels, surface_->pitch) != 0)
        log_error(std::string("Texture2D: cannot upload picture '") + get_path() + "': " + SDL_GetError());
    surface_.reset();  // no longer in this texture's order; decoded anew when read
    return true;
}

SDL_Texture* Texture2D::gpu_texture(SDL_Renderer* renderer, const std::shared_ptr<int>& alive) const {
    if (!renderer || size_.x < 1) return nullptr;
    if (!gpu_) gpu_ = std::make_unique<detail::GpuTexture>();
    detail::GpuTexture& g = *gpu_;
    const bool same_renderer = g.renderer == renderer && !g.alive.expired() && g.alive.lock() == alive;
    if (!same_renderer) {
        g.release();
        g.failed = false;
    }
    if (g.failed) return nullptr;
    if (g.texture && g.version == version_) {
        release_pixels_if_unneeded();  // read back meanwhile
        return g.texture;
    }
    if (!g.texture) {
        g.texture = SDL_CreateTexture(renderer, UPLOAD_FORMAT, SDL_TEXTUREACCESS_STATIC, size_.x, size_.y);
        if (!g.texture) {
            log_error(std::string("Texture2D: cannot upload picture '") + get_path() + "': " + SDL_GetError());
            g.failed = true;
            return nullptr;
        }
        SDL_SetTextureBlendMode(g.texture, SDL_BLENDMODE_BLEND);
        g.bytes = static_cast<uint64_t>(size_.x) * static_cast<uint64_t>(size_.y) * 4;
        detail::uploaded_texture_bytes() += g.bytes;
        g.renderer = renderer;
        g.alive = alive;
        g.version = 0;
    }
    if (g.version != version_ && !surface_ && ahead_.valid() && (g.version == 0 || dirty_all_)) {
        // Pixels decoded ahead go over whole, as they came; elsewise they are pixels as any.
        Result<Decoded> taken = take_ahead();
        if (taken && taken->upload_order) {
            if (SDL_UpdateTexture(g.texture, nullptr, taken->pixels->pixels, taken->pixels->pitch) != 0)
                log_error(std::string("Texture2D: cannot upload picture '") + get_path() + "': " + SDL_GetError());
            g.version = version_;
            dirty_all_ = false;
            dirty_x0_ = dirty_y0_ = dirty_x1_ = dirty_y1_ = 0;
            return g.texture;
        }
        keep_ahead(std::move(taken));
    }
    if (!ensure_pixels()) return nullptr;
    if (g.version != version_) {
        // A copy one change behind takes the changed region alone; a new one takes everything.
        SDL_Rect region{0, 0, surface_->w, surface_->h};
        if (g.version != 0 && !dirty_all_) region = SDL_Rect{dirty_x0_, dirty_y0_, dirty_x1_ - dirty_x0_, dirty_y1_ - dirty_y0_};
        if (region.w == surface_->w && region.h == surface_->h && upload_leaving_pixels(g.texture)) {
            // done: the pixels went over where they lay and have left memory
        } else if (region.w > 0 && region.h > 0) {
            const auto* first = static_cast<const uint8_t*>(surface_->pixels) + static_cast<size_t>(region.y) * surface_->pitch +
                                static_cast<size_t>(region.x) * 4;
            std::vector<uint32_t> converted(static_cast<size_t>(region.w) * static_cast<size_t>(region.h));
            if (SDL_ConvertPixels(region.w, region.h, SDL_PIXELFORMAT_RGBA32, first, surface_->pitch, UPLOAD_FORMAT, converted.data(),
                                  region.w * 4) != 0 ||
                SDL_UpdateTexture(g.texture, &region, converted.data(), region.w * 4) != 0) {
                log_error(std::string("Texture2D: cannot upload picture '") + get_path() + "': " + SDL_GetError());
            }
        }
        g.version = version_;
        dirty_all_ = false;
        dirty_x0_ = dirty_y0_ = dirty_x1_ = dirty_y1_ = 0;
    }
    release_pixels_if_unneeded();
    return g.texture;
}

}  // namespace eg
