// Theme files: items by type, style boxes, and malformed input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/ui/default_theme.hpp"
#include "engine/ui/flat_style_box.hpp"
#include "engine/ui/texture_style_box.hpp"
#include "engine/ui/theme_loader.hpp"

namespace eg::test {
namespace {

// Parses theme text with a recording callback in place of a real loader, so that the tests see
// both the finished Theme and the paths it asked for. The callback hands out one shared 4x4
// texture for a path containing ".png" and null for other paths, which is how a missing font is
// played. It captures the Fetched object by pointer, so that object must outlive the callback. The
// later tests count the log messages for bad input and build the default theme from the resource
// folder.
struct Fetched {
    std::vector<std::string> paths;
    Ref<Texture2D> texture = Texture2D::create(4, 4, Color(1, 1, 1));
    ThemeResourceFetch fetch() {
        return [this](const std::string& p) -> Ref<Resource> {
            paths.push_back(p);
            return p.find(".png") != std::string::npos ? texture : nullptr;
        };
    }
};

TEST(ThemeLoader, ReadsItemsAndStyles) {
    Fetched fetched;
    const char* text = R"({
      "default_font_size": 28,
      "types": {
        "Button": {
          "font_sizes": {"font_size": 30},
          "colors": {"font_color": "#ff0000", "font_pressed_color": [0, 1, 0, 0.5]},
          "constants": {"separation": 8},
          "styles": {
            "normal": {"type": "flat", "bg_color": "#4fb3bf", "corner_radius": 14, "border_width": [1, 2, 3, 4],
                       "content_margins": [16, 10, 16, 10]},
            "pressed": {"type": "texture", "texture": "assets/UI/b.png", "patch_margins": 3},
            "focus": {"type": "empty"}
          }
        }
      }
    })";
    Ref<Theme> theme = parse_theme(text, "assets/Styles/Themes/Test.theme", fetched.fetch());
    ASSERT_TRUE(theme);
    EXPECT_EQ(theme->get_default_font_size(), 28);
    EXPECT_EQ(theme->get_font_size("font_size", "Button"), 30);
    EXPECT_EQ(theme->get_color("font_color", "Button"), Color(1, 0, 0));
    // A colour may also be an array of red, green, blue and alpha. These values are exact in
    // binary, so plain equality holds.
    EXPECT_EQ(theme->get_color("font_pressed_color", "Button"), Color(0, 1, 0, 0.5f));
    EXPECT_EQ(theme->get_constant("separation", "Button"), 8);
    auto normal = std::dynamic_pointer_cast<FlatStyleBox>(theme->get_stylebox("normal", "Button"));
    ASSERT_TRUE(normal);
    EXPECT_EQ(normal->get_corner_radius(), 14.0f);
    // The four widths differ, so a mix-up of sides would show: the bottom is the fourth entry.
    EXPECT_EQ(normal->style().border_width_bottom, 4.0f);
    // The minimum size comes from the content margins [16, 10, 16, 10]: 16 + 16 = 32 across and 10
    // + 10 = 20 down.
    EXPECT_EQ(normal->get_minimum_size(), Vector2(32, 20));
    auto pressed = std::dynamic_pointer_cast<TextureStyleBox>(theme->get_stylebox("pressed", "Button"));
    ASSERT_TRUE(pressed);
    EXPECT_EQ(pressed->get_texture(), fetched.texture);
    EXPECT_EQ(pressed->get_margin(Side::Left), 3.0f);  // the patch margin without a content margin
    EXPECT_TRUE(theme->has_stylebox("focus", "Button"));
    // One fetch in all, with the path exactly as written in the theme and not joined to the
    // theme's own folder.
    EXPECT_EQ(fetched.paths, std::vector<std::string>{"assets/UI/b.png"});
}

TEST(ThemeLoader, MalformedInputIsRefusedOrSkippedWithMessages) {
    std::vector<std::string> lines;
    // The sink writes into lines, which is declared first and so outlives it. The view is copied
    // to a string because it need not stay valid after the call.
    ScopedLogSink sink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    Fetched fetched;
    EXPECT_FALSE(parse_theme("not json", "bad.theme", fetched.fetch()));
    EXPECT_FALSE(parse_theme("[1, 2]", "list.theme", fetched.fetch()));
    // One message for text that is not JSON and one for valid JSON whose root is a list. The test
    // stops here on a wrong count, since lines[0] is read next.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("bad.theme"), std::string::npos);

    lines.clear();
    Ref<Theme> theme = parse_theme(R"({"types": {"Label": {
        "colors": {"font_color": "#zzzzzz", "ok": "#00ff00"},
        "styles": {"normal": {"type": "round"}},
        "fonts": {"font": "assets/Fonts/missing.ttf"}}}})",
                                   "partial.theme", fetched.fetch());
    ASSERT_TRUE(theme);
    EXPECT_FALSE(theme->has_color("font_color", "Label"));
    EXPECT_EQ(theme->get_color("ok", "Label"), Color(0, 1, 0));
    EXPECT_FALSE(theme->has_stylebox("normal", "Label"));
    EXPECT_FALSE(theme->has_font("font", "Label"));
    // One message per bad entry: the colour "#zzzzzz", the style type "round" and the font that
    // was fetched as null. The good colour beside them adds none.
    EXPECT_EQ(lines.size(), 3u);
    EXPECT_EQ(load_theme_file("x.theme", "/nonexistent/x.theme", fetched.fetch()), nullptr);
}

TEST(ThemeLoader, DefaultThemeHasAndikaAndButtonStyles) {
    Ref<Theme> theme = make_default_theme(EG_RES_DIR);
    ASSERT_TRUE(theme->get_default_font());
    // A height above zero shows that the font can be measured, not merely that an object exists.
    EXPECT_GT(theme->get_default_font()->get_height(DEFAULT_FONT_SIZE), 0.0f);
    for (const char* state : {"normal", "hover", "pressed", "disabled"}) EXPECT_TRUE(theme->has_stylebox(state, "Button")) << state;
}

}  // namespace
}  // namespace eg::test
