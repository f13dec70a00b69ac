// The glyphs of one font at one size: metrics, kerning, and their pictures packed into atlas
// pages on demand. Memory is bounded: when the pages are full, the least recently used page
// is dropped with its glyphs (a batch still drawing from it keeps it alive until flushed).
#pragma once

#include <SDL_ttf.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/texture.hpp"
#include "render/font_bytes.hpp"

namespace eg {

class GlyphAtlas {
public:
    // A glyph's place in its page and on the line.
    struct Glyph {
        Ref<Texture2D> page;  // null for a glyph with no picture (space)
        Rect2 src;            // pixels in the page
        Vector2 offset;       // top-left of the picture from the pen on the baseline
        float advance = 0.0f;
    };

    // Opens the font at `size` pixels over shared `bytes`; check ok() afterwards.
    GlyphAtlas(std::shared_ptr<const detail::FontBytes> bytes, int size, size_t memory_limit);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    bool ok() const { return font_ != nullptr; }
    int size() const { return size_; }
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }
    float height() const { return height_; }
    float line_skip() const { return line_skip_; }

    // Horizontal advance of `cp` in pixels (0 for a code point the font cannot measure).
    float advance(char32_t cp);
    // Kerning between `prev` and `cp`, in pixels (usually 0 or negative).
    float kerning(char32_t prev, char32_t cp);
    // The glyph of `cp`, its picture packed on first use. Valid until the next call.
    const Glyph& glyph(char32_t cp);

    // Bytes of atlas pages held.
    size_t memory_bytes() const;
    // Number of pages held, and pages dropped so far.
    size_t page_count() const { return pages_.size(); }
    uint64_t evictions() const { return evictions_; }
    void set_memory_limit(size_t bytes) { memory_limit_ = bytes; }

private:
    struct Page {
        Ref<Texture2D> texture;
        int x = 0, y = 0, shelf_height = 0;
        uint64_t stamp = 0;
    };
    struct Entry {
        Glyph glyph;
        std::shared_ptr<Page> page;  // null for no picture
    };

    std::shared_ptr<const detail::FontBytes> bytes_;
    TTF_Font* font_ = nullptr;  // owned
    int size_ = 0;
    int page_size_ = 512;
    size_t memory_limit_ = 0;
    float ascent_ = 0, descent_ = 0, height_ = 0, line_skip_ = 0;
    std::unordered_map<char32_t, float> advances_;
    std::unordered_map<uint64_t, float> kerning_;
    bool has_kerning_ = false;
    bool kerning_probed_ = false;
    std::unordered_map<char32_t, Entry> glyphs_;
    std::vector<std::shared_ptr<Page>> pages_;
    uint64_t clock_ = 0;
    uint64_t evictions_ = 0;

    Entry render(char32_t cp);
    bool has_kerning();
    bool place(int w, int h, std::shared_ptr<Page>& page, int& x, int& y);
    std::shared_ptr<Page> new_page();
};

}  // namespace eg
