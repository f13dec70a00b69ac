// The first draw of 1,000 distinct glyphs (each rendered once into a fresh atlas), and the
// glyph atlas memory that takes.
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <string>

#include "engine/render/canvas_drawer.hpp"
#include "engine/render/font.hpp"

namespace {

using namespace eg;

// Times drawing a long string of distinct glyphs, with the triangles dropped by the sink.
// thousand_glyphs() picks the code points and append_utf8() encodes them. The first benchmark
// loads a new Font for each pass so that its glyphs must be rendered again, while the second keeps
// one Font and redraws glyphs it already holds.
class NullSink : public DrawSink {
public:
    void add_triangles(const Ref<Texture2D>&, TextureFilter, const Vertex*, int, const int*, int) override {}
    void set_clip(const std::optional<Rect2>&) override {}
};

// Writes one to three bytes, enough for code points below 0x10000; the caller stops at 0x3000. For
// 0x3A9 the two-byte branch gives 0xC0 | 0x0E = 0xCE, then 0x80 | 0x29 = 0xA9.
void append_utf8(std::string& s, char32_t cp) {
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// 1,000 code points that Andika draws (Latin, Greek, Cyrillic, and on).
std::string thousand_glyphs(const std::string& font_path) {
    TTF_Init();
    TTF_Font* f = TTF_OpenFont(font_path.c_str(), 20);
    std::string text;
    int count = 0;
    for (char32_t cp = 0x21; cp < 0x3000 && count < 1000; ++cp) {
        // Skips delete, the control codes after it and the no-break space, which have no visible
        // shape.
        if (cp >= 0x7F && cp < 0xA1) continue;
        // If the font did not open, nothing is filtered: 94 code points up to 0x7E and 906 from
        // 0xA1 on end the text at 0x42A.
        if (f && !TTF_GlyphIsProvided32(f, static_cast<Uint32>(cp))) continue;
        append_utf8(text, cp);
        ++count;
    }
    if (f) TTF_CloseFont(f);
    return text;
}

void BM_FirstDrawOf1000Glyphs(benchmark::State& state) {
    const std::string path = "/usr/share/fonts/truetype/andika/Andika-Regular.ttf";
    const std::string text = thousand_glyphs(path);
    const int size = static_cast<int>(state.range(0));
    size_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Ref<Font> font = Font::load_from_file(path);  // empty atlases
        font->get_height(size);                      // opens the size outside the timing
        NullSink sink;
        CanvasDrawer drawer(sink, Transform2D(), Color());
        state.ResumeTiming();
        drawer.draw_string(font, Vector2(0, 40), text, size);
        state.PauseTiming();
        // Overwritten on each pass, so the counter shows one font's atlas and not a sum.
        bytes = font->get_glyph_cache_bytes();
        font.reset();
        state.ResumeTiming();
    }
    state.counters["glyph_atlas_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_FirstDrawOf1000Glyphs)->Arg(16)->Arg(24)->Arg(48)->Unit(benchmark::kMillisecond);

void BM_DrawOf1000CachedGlyphs(benchmark::State& state) {
    const std::string path = "/usr/share/fonts/truetype/andika/Andika-Regular.ttf";
    const std::string text = thousand_glyphs(path);
    Ref<Font> font = Font::load_from_file(path);
    NullSink sink;
    CanvasDrawer drawer(sink, Transform2D(), Color());
    // Must use the loop's size, 24, so that the timed draws find their glyphs already rendered.
    drawer.draw_string(font, Vector2(0, 40), text, 24);
    for (auto _ : state) benchmark::DoNotOptimize(drawer.draw_string(font, Vector2(0, 40), text, 24));
    state.counters["glyph_atlas_bytes"] = static_cast<double>(font->get_glyph_cache_bytes());
}
BENCHMARK(BM_DrawOf1000CachedGlyphs)->Unit(benchmark::kMicrosecond);

}  // namespace
