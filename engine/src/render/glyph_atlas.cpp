/*
 * Renders the glyphs of one font at one size into texture pages and caches their metrics. glyph()
 * is the way in: on a miss, render() rasterises and crops the picture, place() finds it room, and
 * the entry is stored with its page. Pages carry a stamp from a shared clock, and when the memory
 * limit is reached the one with the oldest stamp goes, along with its glyphs. Advances and kerning
 * live in maps of their own and survive that eviction.
 */
#include "render/glyph_atlas.hpp"

#include <SDL.h>

#include <algorithm>

#include "engine/core/log.hpp"

namespace eg {

namespace {
// A gap between neighbours, so linear filtering at a glyph's edge does not pick up the next one.
constexpr int PAGE_PADDING = 1;

// Text of one code point for SDL_ttf's single-glyph calls.
bool ensure_ttf() {
    // The library is shared by all atlases, so only the first one starts it.
    if (TTF_WasInit() > 0) return true;
    if (TTF_Init() != 0) {
        log_error(std::string("Font: cannot start the font library: ") + TTF_GetError());
        return false;
    }
    return true;
}
}  // namespace

GlyphAtlas::GlyphAtlas(std::shared_ptr<const detail::FontBytes> bytes, int size, size_t memory_limit)
    : bytes_(std::move(bytes)), size_(size), memory_limit_(memory_limit) {
    if (!bytes_ || bytes_->size() == 0 || !ensure_ttf()) return;
    // SDL reads this memory in place, without a copy. The font goes on reading from it while open,
    // so bytes_ must be held until the destructor has closed font_.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes_->data(), static_cast<int>(bytes_->size()));
    font_ = rw ? TTF_OpenFontRW(rw, 1, size) : nullptr;
    if (!font_) return;  // the font reports it, naming its file
    TTF_SetFontHinting(font_, TTF_HINTING_LIGHT);  // the bytecode hinter costs five times as much per glyph
    TTF_SetFontKerning(font_, 1);
    ascent_ = static_cast<float>(TTF_FontAscent(font_));
    // SDL_ttf gives the descent as a negative number; it is kept positive here, so an ascent of 15
    // and a descent of -4 make a height of 19.
    descent_ = static_cast<float>(-TTF_FontDescent(font_));
    height_ = ascent_ + descent_;
    line_skip_ = static_cast<float>(TTF_FontLineSkip(font_));
    page_size_ = size <= 96 ? 512 : 1024;
}

GlyphAtlas::~GlyphAtlas() {
    if (font_) TTF_CloseFont(font_);
}

// A code point whose metrics cannot be read is cached with advance 0, so the font is asked only
// once.
float GlyphAtlas::advance(char32_t cp) {
    auto it = advances_.find(cp);
    if (it != advances_.end()) return it->second;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    float value = 0.0f;
    if (font_ && TTF_GlyphMetrics32(font_, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &adv) == 0)
        value = static_cast<float>(adv);
    advances_.emplace(cp, value);
    return value;
}

bool GlyphAtlas::has_kerning() {
    if (kerning_probed_) return has_kerning_;
    kerning_probed_ = true;
    // SDL_ttf reads pair kerning from the legacy table only, and asking costs a hinted glyph
    // load each time; fonts that kern none of these classic pairs (Andika keeps its kerning
    // elsewhere) skip it. Asked on first measure, not on opening: a font opened only to be
    // checked (at launch) pays nothing.
    static constexpr const char* PAIRS[] = {"AV", "To", "Wa", "Ty", "LT", "AY", "Te", "Yo", "VA", "P."};
    for (const char* pair : PAIRS)
        if (TTF_GetFontKerningSizeGlyphs32(font_, static_cast<Uint32>(pair[0]), static_cast<Uint32>(pair[1])) != 0) has_kerning_ = true;
    return has_kerning_;
}

// A prev of 0 means the start of a text, where there is no pair to kern.
float GlyphAtlas::kerning(char32_t prev, char32_t cp) {
    if (!font_ || prev == 0 || !has_kerning()) return 0.0f;
    // The pair is packed with prev in the high half, so "AV" and "VA" have separate entries.
    const uint64_t key = (static_cast<uint64_t>(prev) << 32) | cp;
    auto it = kerning_.find(key);
    if (it != kerning_.end()) return it->second;
    const float k = static_cast<float>(TTF_GetFontKerningSizeGlyphs32(font_, static_cast<Uint32>(prev), static_cast<Uint32>(cp)));
    kerning_.emplace(key, k);
    return k;
}

// The reference holds only until a later call evicts the glyph's page, so use it before asking for
// another glyph. Glyphs without a picture are cached too, but have no page to stamp.
const GlyphAtlas::Glyph& GlyphAtlas::glyph(char32_t cp) {
    auto it = glyphs_.find(cp);
    if (it == glyphs_.end()) it = glyphs_.emplace(cp, render(cp)).first;
    if (it->second.page) it->second.page->stamp = ++clock_;
    return it->second.glyph;
}

size_t GlyphAtlas::memory_bytes() const {
    size_t total = 0;
    for (const auto& p : pages_) total += p->texture->get_memory_bytes();
    return total;
}

std::shared_ptr<GlyphAtlas::Page> GlyphAtlas::new_page() {
    auto page = std::make_shared<Page>();
    // Transparent but white, so filtering at a glyph's edge fades its alpha without darkening its
    // colour.
    page->texture = Texture2D::create(page_size_, page_size_, Color(1, 1, 1, 0));
    if (!page->texture) return nullptr;
    page->texture->set_filter(TextureFilter::Linear);
    pages_.push_back(page);
    return page;
}

// Fills pages in shelves, left to right and then down, and tries only the newest page. False means
// the glyph cannot fit even an empty page, or no new page could be made.
bool GlyphAtlas::place(int w, int h, std::shared_ptr<Page>& out, int& x, int& y) {
    if (w + PAGE_PADDING > page_size_ || h + PAGE_PADDING > page_size_) return false;
    auto fits = [&](Page& p) {
        if (p.x + w + PAGE_PADDING > page_size_) {  // next shelf
            // The next shelf starts below the tallest glyph of this one: at y 0 with a tallest
            // glyph of 20, it starts at 21.
            p.y += p.shelf_height + PAGE_PADDING;
            p.x = 0;
            p.shelf_height = 0;
        }
        return p.y + h + PAGE_PADDING <= page_size_;
    };
    if (pages_.empty() || !fits(*pages_.back())) {
        const size_t page_bytes = static_cast<size_t>(page_size_) * page_size_ * 4;
        // A 512 page takes 1,048,576 bytes, so a limit of 3,000,000 allows two. One page is
        // allowed however small the limit.
        const size_t max_pages = std::max<size_t>(1, memory_limit_ / page_bytes);
        if (pages_.size() >= max_pages) {
            // Drop the least recently used page and the glyphs that live on it.
            auto victim = std::min_element(pages_.begin(), pages_.end(),
                                           [](const auto& a, const auto& b) { return a->stamp < b->stamp; });
            // Holds the page while the glyphs are compared with it, since erase drops the list's
            // own reference.
            std::shared_ptr<Page> dead = *victim;
            pages_.erase(victim);
            for (auto g = glyphs_.begin(); g != glyphs_.end();) {
                if (g->second.page == dead) g = glyphs_.erase(g);
                else ++g;
            }
            ++evictions_;
        }
        if (!new_page()) return false;
    }
    Page& p = *pages_.back();
    x = p.x;
    y = p.y;
    p.x += w + PAGE_PADDING;
    p.shelf_height = std::max(p.shelf_height, h);
    out = pages_.back();
    return true;
}

GlyphAtlas::Entry GlyphAtlas::render(char32_t cp) {
    Entry entry;
    entry.glyph.advance = advance(cp);
    if (!font_) return entry;
    SDL_Color white{255, 255, 255, 255};
    SDL_Surface* raw = TTF_RenderGlyph32_Blended(font_, static_cast<Uint32>(cp), white);
    if (!raw) return entry;  // no picture (space, missing glyph)
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(raw, SDL_FreeSurface);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return entry;
    // Frees the raw surface and takes over the converted one; raw must not be used after this.
    surface.reset(rgba);

    // Crop to the pixels that show, so the atlas holds no empty rows.
    int x0 = rgba->w, y0 = rgba->h, x1 = -1, y1 = -1;
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            // Byte 3 of an RGBA32 pixel is its alpha. If no pixel shows, x1 stays -1 and the glyph
            // keeps only its advance.
            if (row[x * 4 + 3] == 0) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    if (x1 < 0) return entry;
    const int w = x1 - x0 + 1, h = y1 - y0 + 1;

    std::shared_ptr<Page> page;
    int px = 0, py = 0;
    if (!place(w, h, page, px, py)) {
        log_warning("Font: glyph " + std::to_string(static_cast<uint32_t>(cp)) + " too large for the atlas");
        return entry;
    }
    SDL_Rect src{x0, y0, w, h};
    SDL_Rect dst{px, py, w, h};
    // Copies the pixels with their alpha as they are; blending onto the transparent page would
    // alter them.
    SDL_SetSurfaceBlendMode(rgba, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(rgba, &src, page->texture->get_surface(), &dst);
    page->texture->mark_dirty(px, py, w, h);

    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    TTF_GlyphMetrics32(font_, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &adv);
    const float origin_x = static_cast<float>(std::min(0, minx));  // the surface starts at min(0, minx)
    entry.glyph.page = page->texture;
    entry.glyph.src = Rect2(static_cast<float>(px), static_cast<float>(py), static_cast<float>(w), static_cast<float>(h));
    // Relative to the pen on the baseline, with y downwards: a first visible row of 4 under an
    // ascent of 15 gives -11. Adding the ascent, as get_ink_rect does, measures from the line's
    // top again.
    entry.glyph.offset = Vector2(origin_x + static_cast<float>(x0), static_cast<float>(y0) - ascent_);
    entry.page = page;
    return entry;
}

}  // namespace eg
