// Where the reader's parts go on a screen of any size: a portrait column (a landscape screen
// reads in the middle), the logo on top, the page picture, and a bar of five picture buttons
// (return, back, play, language, next) at the bottom, each big enough for a small finger.
#pragma once

#include "engine/core/math.hpp"

namespace game::reader_layout {

struct Frame {
    float column_x = 0.0f;      // left edge of the column (pixels)
    float column_width = 0.0f;  // at most 3/4 of the height
    float button = 0.0f;        // side of a bar button
    float bar_y = 0.0f;         // top of the bar
    eg::Rect2 logo;             // the logo's drawn box
    eg::Rect2 page;             // the page picture
    float list_button_height = 0.0f;  // book and chapter buttons
    int list_font_size = 0;           // their text, where the longest fits (see Bible_UI)
    int list_margin_side = 0;         // the lists' margins inside the page picture
    int list_margin_top = 0;
    float list_width = 0.0f;          // the lists' width inside those margins
};

// The frame for a viewport of `size` pixels.
Frame frame_for(eg::Vector2 size);
// Left edge of bar button `index` (0 return, 1 back, 2 play, 3 language, 4 next).
float bar_button_x(const Frame& frame, int index);
// The width the verse rows are measured against: the verse area's width less the scroll bar.
float column_width(eg::Vector2 page_size);

}  // namespace game::reader_layout
