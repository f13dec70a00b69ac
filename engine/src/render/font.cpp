/*
 * Measures and wraps UTF-8 text in one font, keeping a GlyphAtlas for each pixel size asked for.
 * Both loaders end in from_bytes, which proves the data by opening an atlas, and the measuring
 * methods reach their numbers through get_atlas. Those atlases share the same font bytes and are
 * made on first use, so even a const measurement can add to the cache. When no atlas can be had,
 * the measurements return zero or an empty rect.
 */
#include "engine/render/font.hpp"

#include <SDL.h>

#include <algorithm>

#include "engine/core/class_db.hpp"
#include "engine/core/log.hpp"
#include "render/font_bytes.hpp"
#include "render/glyph_atlas.hpp"

#include <SDL_ttf.h>

namespace eg {

EG_REGISTER_CLASS(Font) {
    b.method("get_height", &Font::get_height);
    b.method("get_ascent", &Font::get_ascent);
    b.method("get_descent", &Font::get_descent);
}

namespace {
constexpr int MIN_SIZE = 1;
constexpr int MAX_SIZE = 512;
}  // namespace

// Decodes the code point at index and moves index past it; index must be below text.size(). Bad
// input yields U+FFFD and moves one byte only, so decoding resumes at the next byte and a caller's
// loop still ends. E2 82 AC goes 0x2, 0x82, 0x20AC and moves index by 3.
char32_t utf8_next(std::string_view text, size_t& index) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char c = byte(index);
    int extra = 0;
    char32_t cp = 0;
    if (c < 0x80) {
        ++index;
        return c;
    } else if ((c & 0xE0) == 0xC0) {
        extra = 1;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3;
        cp = c & 0x07;
    } else {
        ++index;
        return 0xFFFD;
    }
    // index + extra is the last byte the sequence needs: a three-byte lead at 0 in a two-byte text
    // gives 2 >= 2, cut short.
    if (index + static_cast<size_t>(extra) >= text.size()) {
        ++index;
        return 0xFFFD;
    }
    for (int i = 1; i <= extra; ++i) {
        if ((byte(index + i) & 0xC0) != 0x80) {
            ++index;
            return 0xFFFD;
        }
        cp = (cp << 6) | (byte(index + i) & 0x3F);
    }
    // The smallest value that needs each length, by extra bytes. C0 80 decodes to 0, below 0x80,
    // so this overlong form is refused, as are surrogates and values past U+10FFFF.
    static constexpr char32_t MIN_FOR[4] = {0, 0x80, 0x800, 0x10000};
    if (cp < MIN_FOR[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++index;
        return 0xFFFD;
    }
    index += static_cast<size_t>(extra) + 1;
    return cp;
}

Font::Font() = default;
Font::~Font() = default;

Ref<Font> Font::load_from_file(const std::string& full_path) {
    Result<std::shared_ptr<const detail::FontBytes>> bytes = detail::FontBytes::from_file(full_path);
    if (!bytes) {
        log_error("Font: cannot open '" + full_path + "': " + bytes.reason());
        return nullptr;
    }
    return from_bytes(std::move(bytes).value(), full_path);
}

Ref<Font> Font::from_memory(std::vector<uint8_t> bytes, const std::string& name) {
    return from_bytes(detail::FontBytes::from_vector(std::move(bytes)), name);
}

Ref<Font> Font::from_bytes(std::shared_ptr<const detail::FontBytes> bytes, const std::string& name) {
    auto font = std::make_shared<Font>();
    font->bytes_ = std::move(bytes);
    // Opening an atlas is the test that the bytes are a font; 16 is just a trial size, and its
    // atlas stays cached.
    if (!font->get_atlas(16)) {
        log_error("Font: '" + name + "' is not a font: " + TTF_GetError());
        return nullptr;
    }
    return font;
}

// The size is clamped before the lookup, so 600 and 512 share one atlas. A failed atlas is not
// stored, and the next call tries again. The font keeps ownership of the returned pointer.
GlyphAtlas* Font::get_atlas(int size) const {
    if (!bytes_ || bytes_->size() == 0) return nullptr;
    size = std::clamp(size, MIN_SIZE, MAX_SIZE);
    auto it = atlases_.find(size);
    if (it == atlases_.end()) {
        auto atlas = std::make_unique<GlyphAtlas>(bytes_, size, cache_limit_);
        if (!atlas->ok()) return nullptr;
        it = atlases_.emplace(size, std::move(atlas)).first;
    }
    // Passed on at every lookup, so atlases made earlier also learn of a changed limit.
    it->second->set_memory_limit(cache_limit_);
    return it->second.get();
}

// Measures one line: a line break is treated like any other code point. Advances of 10 and 8 with
// a kerning of -1 between them give 17. Empty text has no width but keeps the font's height.
Vector2 Font::get_string_size(std::string_view text, int size) const {
    GlyphAtlas* atlas = get_atlas(size);
    if (!atlas) return {};
    float width = 0.0f;
    char32_t prev = 0;
    for (size_t i = 0; i < text.size();) {
        char32_t cp = utf8_next(text, i);
        width += atlas->kerning(prev, cp) + atlas->advance(cp);
        prev = cp;
    }
    return Vector2(width, atlas->height());
}

// Bounds of the visible pixels, measured from the line's top left. Unlike get_string_size this
// renders the glyphs, so it can fill or evict atlas pages.
Rect2 Font::get_ink_rect(std::string_view text, int size) const {
    GlyphAtlas* atlas = get_atlas(size);
    if (!atlas) return {};
    Rect2 ink;
    bool any = false;
    float pen = 0.0f;
    char32_t prev = 0;
    for (size_t i = 0; i < text.size();) {
        const char32_t cp = utf8_next(text, i);
        pen += atlas->kerning(prev, cp);
        const GlyphAtlas::Glyph& g = atlas->glyph(cp);
        if (g.page) {
            const Rect2 box(Vector2(pen, atlas->ascent()) + g.offset, g.src.size);
            // The first box is taken as it is; merging it with the empty rect would stretch the
            // result to the origin.
            ink = any ? ink.merge(box) : box;
            any = true;
        }
        pen += g.advance;
        prev = cp;
    }
    return ink;
}

float Font::get_height(int size) const {
    GlyphAtlas* atlas = get_atlas(size);
    return atlas ? atlas->height() : 0.0f;
}

float Font::get_ascent(int size) const {
    GlyphAtlas* atlas = get_atlas(size);
    return atlas ? atlas->ascent() : 0.0f;
}

float Font::get_descent(int size) const {
    GlyphAtlas* atlas = get_atlas(size);
    return atlas ? atlas->descent() : 0.0f;
}

float Font::get_line_spacing(int size) const {
    GlyphAtlas* atlas = get_atlas(size);
    return atlas ? atlas->line_skip() : 0.0f;
}

// Breaks greedily at spaces, and runs of spaces shrink to one. With max_width 100, a space of 5
// and words of 40, 50 and 30, the first two make 95 and the third starts a new line. A word wider
// than max_width is kept whole on its own line.
std::vector<std::string> Font::wrap_lines(std::string_view text, int size, float max_width) const {
    std::vector<std::string> lines;
    if (text.empty()) return lines;
    const float space = get_string_size(" ", size).x;
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        std::string_view paragraph = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        std::string line;
        float line_width = 0.0f;
        bool has_word = false;
        size_t pos = 0;
        while (pos < paragraph.size()) {
            if (paragraph[pos] == ' ') {
                ++pos;
                continue;
            }
            size_t word_end = paragraph.find(' ', pos);
            if (word_end == std::string_view::npos) word_end = paragraph.size();
            std::string_view word = paragraph.substr(pos, word_end - pos);
            const float word_width = get_string_size(word, size).x;
            if (!has_word) {
                line.assign(word);
                line_width = word_width;
                has_word = true;
            } else if (line_width + space + word_width <= max_width) {
                line += ' ';
                line.append(word);
                line_width += space + word_width;
            } else {
                lines.push_back(std::move(line));
                line.assign(word);
                line_width = word_width;
            }
            pos = word_end;
        }
        // Pushed even when no word was found, so blank lines survive: "a\n" gives "a" and an empty
        // line.
        lines.push_back(std::move(line));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

// The limit applies to each size's atlas separately, so this sum can exceed cache_limit_.
size_t Font::get_glyph_cache_bytes() const {
    size_t total = 0;
    for (const auto& [size, atlas] : atlases_) total += atlas->memory_bytes();
    return total;
}

}  // namespace eg
