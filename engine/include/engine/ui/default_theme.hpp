// The engine's default theme: Andika, the font made for beginning readers, in friendly
// colours (teal buttons that turn orange when pressed, cream panels, dark blue-grey text).
#pragma once

#include <string>

#include "engine/ui/theme.hpp"

namespace eg {

// Where Andika is looked for inside the resource root, and outside it.
constexpr const char* DEFAULT_FONT_PATH = "assets/Fonts/Andika-Regular.ttf";
constexpr const char* SYSTEM_FONT_PATH = "/usr/share/fonts/truetype/andika/Andika-Regular.ttf";
// Font size of text that no theme sizes, pixels.
constexpr int DEFAULT_FONT_SIZE = 24;

// A new default theme. Its font comes from `resource_root` + DEFAULT_FONT_PATH when that file
// exists, else from SYSTEM_FONT_PATH; without either the theme has no font (error logged)
// and text measures and draws as nothing.
Ref<Theme> make_default_theme(const std::string& resource_root);

}  // namespace eg
