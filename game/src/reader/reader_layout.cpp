/*
 * Works out the reader's pixel positions from the viewport size alone, keeping no state. frame_for
 * settles the column first, then the button side, which fixes the bar from the bottom up; the logo
 * is set from the top down and the page gets the height left between. bar_button_x spreads the
 * buttons over that finished frame, so its gaps rely on the button limit set there.
 */
#include "reader/reader_layout.hpp"

#include <algorithm>
#include <cmath>

namespace game::reader_layout {

namespace {
constexpr float LOGO_ASPECT = 600.0f / 220.0f;
constexpr int BAR_BUTTONS = 5;
constexpr float SCROLL_BAR = 12.0f;
}  // namespace

Frame frame_for(eg::Vector2 size) {
    Frame f;
    const float w = size.x, h = size.y;
    f.column_width = std::min(w, h * 0.75f);
    f.column_x = (w - f.column_width) * 0.5f;
    const float shorter = std::min(w, h);
    // At least 44 px and about a seventh of the shorter side, as long as five fit the column.
    const float fit = (f.column_width - 2.0f * (BAR_BUTTONS + 1)) / BAR_BUTTONS;
    // The fit wins even over the 44 px minimum, which keeps gaps of at least 2 px between buttons:
    // at 1920 x 1080 the column is 810, the fit 159.6 beats 162, and the side is 159.
    f.button = std::floor(std::min(std::max(44.0f, shorter * 0.15f), std::max(fit, 0.0f)));
    const float margin = std::floor(std::max(4.0f, h * 0.015f));
    f.bar_y = h - margin - f.button;
    const float logo_h = std::min(f.column_width * 0.6f / LOGO_ASPECT, h * 0.11f);
    const float logo_w = logo_h * LOGO_ASPECT;
    f.logo = eg::Rect2(eg::Vector2((w - logo_w) * 0.5f, margin), eg::Vector2(logo_w, logo_h));
    const float page_top = f.logo.position.y + logo_h + margin;
    const float page_w = std::floor(f.column_width * 0.96f);
    // Zero, not negative, when logo and bar leave no height between them.
    const float page_h = std::max(0.0f, f.bar_y - margin - page_top);
    f.page = eg::Rect2(eg::Vector2(std::floor((w - page_w) * 0.5f), std::floor(page_top)), eg::Vector2(page_w, std::floor(page_h)));
    f.list_button_height = std::floor(std::max(44.0f, shorter * 0.1f));
    f.list_font_size = static_cast<int>(f.column_width / 16.0f);
    f.list_margin_side = static_cast<int>(f.page.size.x * 0.08f);
    f.list_margin_top = static_cast<int>(f.page.size.y * 0.05f);
    f.list_width = std::max(0.0f, f.page.size.x - 2.0f * static_cast<float>(f.list_margin_side));
    return f;
}

float bar_button_x(const Frame& frame, int index) {
    const float spacing = (frame.column_width - BAR_BUTTONS * frame.button) / (BAR_BUTTONS + 1);
    return std::floor(frame.column_x + spacing + static_cast<float>(index) * (frame.button + spacing));
}

float column_width(eg::Vector2 page_size) { return std::max(0.0f, page_size.x - SCROLL_BAR); }

}  // namespace game::reader_layout
