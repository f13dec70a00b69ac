/*
 * Builds a whole theme in code: a default font and size, then colours, spacings and boxes for the
 * built-in controls. make_default_theme asks find_default_font for the font, the one step that
 * touches the file system, and uses flat for its boxes. Entries are keyed by item name and class
 * name, which is how Control's lookups search for them.
 */
#include "engine/ui/default_theme.hpp"

#include <filesystem>

#include "engine/core/log.hpp"
#include "engine/ui/flat_style_box.hpp"

namespace eg {

namespace {
Ref<FlatStyleBox> flat(Color bg, float radius, float margin_x, float margin_y) {
    auto style = std::make_shared<FlatStyleBox>();
    style->set_bg_color(bg);
    style->set_corner_radius(radius);
    style->set_content_margin(Side::Left, margin_x);
    style->set_content_margin(Side::Right, margin_x);
    style->set_content_margin(Side::Top, margin_y);
    style->set_content_margin(Side::Bottom, margin_y);
    return style;
}

// Tries the font under the resource root, then the system one; an empty root skips the first.
// Passing an error code keeps exists() from throwing, so a path that cannot be examined counts as
// absent.
Ref<Font> find_default_font(const std::string& resource_root) {
    std::error_code ec;
    if (!resource_root.empty()) {
        std::string packaged = resource_root;
        // Lets "res" and "res/" give the same path.
        if (packaged.back() != '/') packaged += '/';
        packaged += DEFAULT_FONT_PATH;
        if (std::filesystem::exists(packaged, ec)) return Font::load_from_file(packaged);
    }
    if (std::filesystem::exists(SYSTEM_FONT_PATH, ec)) return Font::load_from_file(SYSTEM_FONT_PATH);
    log_error(std::string("default theme: no font at \"") + DEFAULT_FONT_PATH + "\" nor \"" + SYSTEM_FONT_PATH + "\"");
    // The theme is still built without a font, and its default font is then null.
    return nullptr;
}
}  // namespace

Ref<Theme> make_default_theme(const std::string& resource_root) {
    auto theme = std::make_shared<Theme>();
    theme->set_default_font(find_default_font(resource_root));
    theme->set_default_font_size(DEFAULT_FONT_SIZE);

    const Color ink = Color::from_rgba8(0x33, 0x33, 0x4d);
    const Color white = Color::from_rgba8(0xff, 0xff, 0xff);
    theme->set_color("font_color", "Label", ink);
    theme->set_constant("line_spacing", "Label", 0);

    // All four states share radius 14 and margins 16 and 8, so a change of state alters only the
    // colour.
    theme->set_stylebox("normal", "Button", flat(Color::from_rgba8(0x3a, 0xa8, 0xb5), 14, 16, 8));
    theme->set_stylebox("hover", "Button", flat(Color::from_rgba8(0x55, 0xc0, 0xcc), 14, 16, 8));
    theme->set_stylebox("pressed", "Button", flat(Color::from_rgba8(0xf2, 0x9e, 0x38), 14, 16, 8));
    theme->set_stylebox("disabled", "Button", flat(Color::from_rgba8(0xb0, 0xbe, 0xc5), 14, 16, 8));
    theme->set_color("font_color", "Button", white);
    theme->set_color("font_hover_color", "Button", white);
    theme->set_color("font_pressed_color", "Button", white);
    theme->set_color("font_disabled_color", "Button", Color::from_rgba8(0xec, 0xef, 0xf1));
    theme->set_constant("h_separation", "Button", 8);

    // The same style object is passed for both types, so the two kinds of panel look alike.
    auto panel = flat(Color::from_rgba8(0xff, 0xf8, 0xe7), 16, 12, 12);
    theme->set_stylebox("panel", "Panel", panel);
    theme->set_stylebox("panel", "PanelContainer", panel);

    theme->set_constant("separation", "BoxContainer", 4);
    theme->set_constant("h_separation", "GridContainer", 4);
    theme->set_constant("v_separation", "GridContainer", 4);
    for (const char* side : {"margin_left", "margin_top", "margin_right", "margin_bottom"})
        theme->set_constant(side, "MarginContainer", 0);

    theme->set_stylebox("grabber", "ScrollBar", flat(Color(0.2f, 0.2f, 0.3f, 0.45f), 4, 0, 0));
    return theme;
}

}  // namespace eg
