// A font resource read from a TrueType file: measures text and hands glyphs to the drawer.
// One file serves every size; each size keeps its own glyph atlas, filled on demand, bounded
// in memory (least recently used pages are dropped). Text is UTF-8 throughout.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/resource.hpp"

namespace eg {

class GlyphAtlas;
namespace detail {
class FontBytes;
}

class Font : public Resource {
    EG_CLASS(Font, Resource)
public:
    Font();
    ~Font() override;

    // The TrueType file at `full_path` (mapped into memory, not copied); null (error naming the
    // path) when it is missing or not a font.
    static Ref<Font> load_from_file(const std::string& full_path);
    // A font over the bytes of a TrueType file; null (error naming `name`) when not a font.
    static Ref<Font> from_memory(std::vector<uint8_t> bytes, const std::string& name);

    // Size of one line of `text` at `size` pixels: width from advances and kerning, height
    // from get_height. Line breaks are not interpreted. (0, 0) when the font is empty.
    Vector2 get_string_size(std::string_view text, int size) const;
    // Line height (ascent + descent) at `size` pixels.
    float get_height(int size) const;
    // Distance from the top of a line to its baseline, in pixels.
    float get_ascent(int size) const;
    // Distance from the baseline to the bottom of a line, positive, in pixels.
    float get_descent(int size) const;
    // The box the pixels of one line of `text` cover at `size` pixels, from the top-left of
    // its line (the baseline lies get_ascent below the top): where the letters' ink is, which
    // the line's height (with room for any accent or descender) does not tell. Empty when
    // nothing shows.
    Rect2 get_ink_rect(std::string_view text, int size) const;
    // Recommended distance between two baselines, in pixels.
    float get_line_spacing(int size) const;
    // Breaks `text` into lines no wider than `max_width` pixels, between words; "\n" always
    // breaks. A word wider than the limit stands alone on its line. Empty text: no lines.
    std::vector<std::string> wrap_lines(std::string_view text, int size, float max_width) const;

    // Bytes held by the glyph atlases of every size of this font.
    size_t get_glyph_cache_bytes() const;
    // Cap on atlas memory per size, in bytes (default 4 MiB); at least one atlas page is kept.
    void set_glyph_cache_limit(size_t bytes_per_size) { cache_limit_ = bytes_per_size; }
    size_t get_glyph_cache_limit() const { return cache_limit_; }

    // Internal, for the drawer: the atlas of `size` pixels (clamped to 1..512), made on first
    // use. Null for an empty font. Valid while the font lives.
    GlyphAtlas* get_atlas(int size) const;

private:
    std::shared_ptr<const detail::FontBytes> bytes_;
    mutable std::map<int, std::unique_ptr<GlyphAtlas>> atlases_;
    size_t cache_limit_ = 4u << 20;

    // A font over `bytes`, checked by opening it once; null (error naming `name`) when not a font.
    static Ref<Font> from_bytes(std::shared_ptr<const detail::FontBytes> bytes, const std::string& name);
};

// Decodes one code point from UTF-8 `text` at `index` and advances `index`; invalid bytes
// read as U+FFFD, one byte at a time.
char32_t utf8_next(std::string_view text, size_t& index);

}  // namespace eg
