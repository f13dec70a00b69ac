/*
 * Checks fonts from loading to drawing: line metrics, ink boxes, word wrapping, the memory limit
 * of the glyph atlas, and decoding of UTF-8. FontTest loads a real typeface anew for each test, so
 * cached glyphs do not carry over. Since loading reports failure as null, tests assert the font
 * before using it. Drawing goes through a CanvasDrawer into a RecordingSink, which lets measured
 * boxes be compared with the quads.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "../storage/temp_dir.hpp"
#include "engine/core/log.hpp"
#include "engine/render/canvas_drawer.hpp"
#include "engine/render/font.hpp"
#include "render_test_support.hpp"

namespace eg {
namespace {

// Prefers the font among the application's assets and falls back to the system's font folder; the
// fallback is not checked here, so a missing file shows up as a null font in the tests.
std::string andika_path() {
    const std::string packaged = std::string(EG_RES_DIR) + "/assets/Fonts/Andika-Regular.ttf";
    if (std::filesystem::exists(packaged)) return packaged;
    return "/usr/share/fonts/truetype/andika/Andika-Regular.ttf";
}

class FontTest : public ::testing::Test {
protected:
    Ref<Font> font = Font::load_from_file(andika_path());
};

TEST_F(FontTest, MeasuresLinesFromTheFont) {
    ASSERT_TRUE(font);
    const Vector2 one = font->get_string_size("a", 24);
    const Vector2 three = font->get_string_size("aaa", 24);
    EXPECT_GT(one.x, 5.0f);
    EXPECT_NEAR(three.x, 3 * one.x, 0.01f);
    EXPECT_FLOAT_EQ(one.y, font->get_height(24));
    EXPECT_FLOAT_EQ(font->get_height(24), font->get_ascent(24) + font->get_descent(24));
    EXPECT_GT(font->get_descent(24), 0.0f);
    // Twice the size should give about twice the height; 1.8 leaves room for rounding.
    EXPECT_GT(font->get_height(48), 1.8f * font->get_height(24));
    EXPECT_EQ(font->get_string_size("", 24).x, 0.0f);
}

TEST_F(FontTest, SpanishTextIsMeasuredByCodePoint) {
    ASSERT_TRUE(font);
    // "ñ" is one glyph of two bytes: as wide as one letter, not two replacement marks.
    const float n = font->get_string_size("n", 20).x;
    const float enye = font->get_string_size("ñ", 20).x;
    EXPECT_NEAR(enye, n, 1.0f);
    EXPECT_GT(font->get_string_size("¿Dónde está el niño? ¡Aquí!", 20).x, 100.0f);
}

TEST_F(FontTest, TheInkRectIsWhereTheLettersAreDrawn) {
    ASSERT_TRUE(font);
    const int size = 40;
    // Ink rects are measured from the top of the line, so the baseline lies one ascent below their
    // origin.
    const float baseline = font->get_ascent(size);
    // "x" stands on the baseline, "A" rises above it, "g" hangs below it; all inside the line.
    const Rect2 x = font->get_ink_rect("x", size), a = font->get_ink_rect("A", size), g = font->get_ink_rect("g", size);
    EXPECT_NEAR(x.end().y, baseline, 1.5f);
    EXPECT_LT(a.position.y, x.position.y - size * 0.15f);
    EXPECT_GT(g.end().y, baseline + size * 0.15f);
    for (const Rect2& r : {x, a, g}) {
        EXPECT_GE(r.position.y, 0.0f);
        EXPECT_LE(r.end().y, font->get_height(size));
    }
    // The box the drawer's quads cover for a line, drawn with its baseline at (10, 50).
    const std::string line = "Gg Jj Ww";
    test::RecordingSink sink;
    {
        CanvasDrawer drawer(sink, Transform2D(), Color());
        drawer.draw_string(font, Vector2(10, 50), line, size, Color());
    }
    Rect2 drawn;
    bool any = false;
    for (const auto& call : sink.calls)
        for (const Vertex& v : call.vertices) {
            // The first vertex starts the box. Merging into a default Rect2 instead would pull the
            // origin (0, 0) into it.
            drawn = any ? drawn.merge(Rect2(v.position, Vector2())) : Rect2(v.position, Vector2());
            any = true;
        }
    ASSERT_TRUE(any);
    const Rect2 ink = font->get_ink_rect(line, size);
    EXPECT_NEAR(ink.position.x + 10.0f, drawn.position.x, 0.01f);
    // draw_string takes the baseline while the ink rect counts from the line's top, which here is
    // at 50 - baseline.
    EXPECT_NEAR(ink.position.y + 50.0f - baseline, drawn.position.y, 0.01f);
    EXPECT_NEAR(ink.size.x, drawn.size.x, 0.01f);
    EXPECT_NEAR(ink.size.y, drawn.size.y, 0.01f);
    // Nothing to see: an empty box.
    for (const char* blank : {"", "   "}) EXPECT_EQ(font->get_ink_rect(blank, size).size, Vector2()) << '"' << blank << '"';
}

TEST_F(FontTest, WrapsBetweenWords) {
    ASSERT_TRUE(font);
    const std::string text = "¿Dónde está el niño? ¡Aquí!";
    // One pixel more than the first two words need, so they fit and the next word has to wrap.
    const float width = font->get_string_size("¿Dónde está", 20).x + 1;
    const auto lines = font->wrap_lines(text, 20, width);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "¿Dónde está");
    for (const auto& line : lines) EXPECT_LE(font->get_string_size(line, 20).x, width);
    // Joined by single spaces the lines must give the text back, so no word is lost, split or
    // repeated.
    std::string joined;
    for (const auto& line : lines) joined += (joined.empty() ? "" : " ") + line;
    EXPECT_EQ(joined, text);

    const struct {
        std::string text;
        float width;
        std::vector<std::string> lines;
    } cases[] = {
        {"", 100, {}},
        {"one\ntwo", 1000, {"one", "two"}},
        {"a\n\nb", 1000, {"a", "", "b"}},
        {"elephant", 5, {"elephant"}},  // too long for the width: alone on its line
        {"  a   b  ", 1000, {"a b"}},
    };
    // An empty text gives no lines, yet an empty line between two breaks is kept. Runs of spaces
    // shrink to one and those at the ends vanish.
    for (const auto& c : cases) EXPECT_EQ(font->wrap_lines(c.text, 20, c.width), c.lines) << c.text;
}

TEST_F(FontTest, GlyphAtlasMemoryStaysUnderItsLimit) {
    ASSERT_TRUE(font);
    // 512 * 512 pixels of 4 bytes are 1,048,576 bytes, exactly 1 << 20.
    font->set_glyph_cache_limit(1u << 20);  // one 512x512 page
    // Loading alone takes no atlas memory; glyphs enter it when they are drawn.
    EXPECT_EQ(font->get_glyph_cache_bytes(), 0u);
    // Several hundred distinct large glyphs overflow one page and force evictions.
    std::string text;
    for (char32_t cp = 0x21; cp < 0x250; ++cp) {
        // Skips the delete and control characters and the no-break space, which have nothing to
        // draw.
        if (cp >= 0x7F && cp < 0xA1) continue;
        if (cp < 0x80) {
            text += static_cast<char>(cp);
        } else {
            // Two-byte UTF-8: the upper bits go into the lead byte, the lower six into the next.
            // 0xF1 gives 0xC3 0xB1. This form holds up to 0x7FF, well above the loop's end.
            text += static_cast<char>(0xC0 | (cp >> 6));
            text += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    test::RecordingSink sink;
    CanvasDrawer drawer(sink, Transform2D(), Color());
    EXPECT_GT(drawer.draw_string(font, Vector2(0, 100), text, 64), 1000.0f);
    EXPECT_GT(font->get_glyph_cache_bytes(), 0u);
    EXPECT_LE(font->get_glyph_cache_bytes(), 1u << 20);
    // The text has 94 + 431 = 525 characters, so 400 leaves room for some that give no quad.
    EXPECT_GT(sink.calls.size(), 400u);  // one quad per visible glyph
    // Every quad still has a live page to draw from, even those of evicted pages.
    for (const auto& call : sink.calls) EXPECT_TRUE(call.textured);
}

TEST(FontLoad, MissingOrBrokenFileGivesNullWithAnError) {
    std::vector<std::string> errors;
    ScopedLogSink sink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    EXPECT_EQ(Font::load_from_file("/nonexistent/font.ttf"), nullptr);
    EXPECT_EQ(Font::from_memory({1, 2, 3, 4}, "broken.ttf"), nullptr);
    // One error per failure, in call order, each naming its source so that the log tells which
    // font is at fault.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("/nonexistent/font.ttf"), std::string::npos);
    EXPECT_NE(errors[1].find("broken.ttf"), std::string::npos);
}

// Fonts from files are mapped, not read: the same font as its bytes in memory, and a file that
// is empty, a folder or no font fails like a missing one.
TEST(FontLoad, MappedFileIsTheSameFontAsItsBytes) {
    const std::string path = andika_path();
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Ref<Font> mapped = Font::load_from_file(path);
    Ref<Font> copied = Font::from_memory(bytes, "copy");
    ASSERT_TRUE(mapped && copied);
    const std::string text = "¿Dónde está el niño? AVATAR";
    EXPECT_EQ(mapped->get_string_size(text, 22), copied->get_string_size(text, 22));
    EXPECT_EQ(mapped->wrap_lines(text, 22, 120), copied->wrap_lines(text, 22, 120));

    const test::TempDir scratch("eg-font-load");
    // With an empty path the names below would be relative and the files would land in the working
    // directory.
    ASSERT_FALSE(scratch.path().empty());
    const std::filesystem::path dir = scratch.path();
    std::filesystem::create_directories(dir / "folder.ttf");
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before it is loaded.
    std::ofstream(dir / "empty.ttf");
    std::ofstream(dir / "text.ttf") << "not a font";
    std::vector<std::string> errors;
    ScopedLogSink sink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    for (const char* name : {"empty.ttf", "folder.ttf", "text.ttf"}) {
        // Cleared per file, so that exactly one error has to come from each load.
        errors.clear();
        const std::string file = (dir / name).string();
        EXPECT_EQ(Font::load_from_file(file), nullptr) << name;
        ASSERT_EQ(errors.size(), 1u) << name;
        EXPECT_NE(errors[0].find(file), std::string::npos) << errors[0];
    }
}

TEST(Utf8, InvalidBytesReadAsReplacement) {
    const struct {
        std::string text;
        std::vector<char32_t> cps;
    } cases[] = {
        {"a\xC3\xB1", {'a', 0xF1}},
        {"\xC3", {0xFFFD}},                 // truncated
        {"\xFF" "b", {0xFFFD, 'b'}},
        {"\xC0\xAF", {0xFFFD, 0xFFFD}},     // overlong
        {"\xF0\x9F\x98\x80", {0x1F600}},
    };
    for (const auto& c : cases) {
        std::vector<char32_t> got;
        // utf8_next moves i forward itself, so the loop has no step of its own. It must advance on
        // invalid bytes too, or the loop would not end: 0xC0 0xAF gives two replacement marks, one
        // per byte.
        for (size_t i = 0; i < c.text.size();) got.push_back(utf8_next(c.text, i));
        EXPECT_EQ(got, c.cps);
    }
}

}  // namespace
}  // namespace eg
