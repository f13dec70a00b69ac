// Theme files: JSON text with the extension ".theme", read into a Theme. The format:
//
//   {
//     "default_font": "assets/Fonts/Andika-Regular.ttf",   (packaged path)
//     "default_font_size": 28,
//     "types": {
//       "Button": {
//         "fonts":      { "font": "assets/Fonts/Andika-Bold.ttf" },
//         "font_sizes": { "font_size": 30 },
//         "colors":     { "font_color": "#ffffff", "font_pressed_color": [1, 0.9, 0.6, 1] },
//         "constants":  { "separation": 8 },
//         "styles": {
//           "normal":  { "type": "flat", "bg_color": "#4fb3bf", "corner_radius": 14,
//                        "border_width": 2, "border_color": "#ffffff",
//                        "content_margins": [16, 10, 16, 10],           (left, top, right, bottom)
//                        "shadow_color": "#00000055", "shadow_size": 3, "shadow_offset": [0, 2] },
//           "pressed": { "type": "texture", "texture": "assets/UI/button.png",
//                        "patch_margins": [12, 12, 12, 12], "draw_center": true },
//           "focus":   { "type": "empty" }
//         }
//       }
//     }
//   }
//
// Colours are "#rrggbb", "#rrggbbaa" or [r, g, b] / [r, g, b, a] from 0 to 1. A malformed
// item is skipped with a warning naming the file and the item; text that is not a JSON object
// gives no theme (one error line).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/resource.hpp"
#include "engine/ui/theme.hpp"

namespace eg {

class ResourceLoader;

// The extension theme files carry.
constexpr const char* THEME_EXTENSION = ".theme";

// Loads a packaged resource (font, picture) that a theme file names; null when it does not load.
using ThemeResourceFetch = std::function<Ref<Resource>(const std::string& path)>;

// Reads theme file text; `name` (the file's path) is used in messages. Null on malformed text.
Ref<Theme> parse_theme(std::string_view text, const std::string& name, const ThemeResourceFetch& fetch);
// Reads the theme file at `full_path`; null (error naming `path`) when it cannot be read.
Ref<Theme> load_theme_file(const std::string& path, const std::string& full_path, const ThemeResourceFetch& fetch);

// Registers the theme file loader for THEME_EXTENSION; fonts and pictures it names load
// through `loader`, which must outlive its use.
void register_ui_loaders(ResourceLoader& loader);

}  // namespace eg
