// A style box: how a panel or a button's background is drawn over a rectangle, and how far
// its content keeps from the edges. The base draws nothing (an empty style).
#pragma once

#include "engine/core/math.hpp"
#include "engine/core/resource.hpp"

namespace eg {

class CanvasDrawer;

enum class Side { Left = 0, Top = 1, Right = 2, Bottom = 3 };

class StyleBox : public Resource {
    EG_CLASS(StyleBox, Resource)
public:
    // Content margin of `side` in pixels; negative (the default) means the style's own.
    float get_content_margin(Side side) const { return content_margin_[static_cast<int>(side)]; }
    void set_content_margin(Side side, float pixels) { content_margin_[static_cast<int>(side)] = pixels; }
    // Sets all four content margins.
    void set_content_margin_all(float pixels);
    // The margin content keeps from `side`: the content margin when set, else the default.
    float get_margin(Side side) const;
    // Width and height of the margins together: the smallest size that shows any content.
    Vector2 get_minimum_size() const;
    // The part of `rect` left for content once the margins are taken off.
    Rect2 get_content_rect(const Rect2& rect) const;
    // Draws the style over `rect` (local pixels of the item drawing). The base draws nothing.
    virtual void draw(CanvasDrawer& drawer, const Rect2& rect) const;

    // Single margins as properties, for theme files and scenes.
    float get_content_margin_left() const { return content_margin_[0]; }
    void set_content_margin_left(float v) { content_margin_[0] = v; }
    float get_content_margin_top() const { return content_margin_[1]; }
    void set_content_margin_top(float v) { content_margin_[1] = v; }
    float get_content_margin_right() const { return content_margin_[2]; }
    void set_content_margin_right(float v) { content_margin_[2] = v; }
    float get_content_margin_bottom() const { return content_margin_[3]; }
    void set_content_margin_bottom(float v) { content_margin_[3] = v; }

protected:
    // The margin a style keeps when no content margin is set (border width, nine-patch edge).
    virtual float get_default_margin(Side /*side*/) const { return 0.0f; }

private:
    float content_margin_[4] = {-1.0f, -1.0f, -1.0f, -1.0f};
};

// A style that draws nothing and keeps only its content margins.
class EmptyStyleBox : public StyleBox {
    EG_CLASS(EmptyStyleBox, StyleBox)
};

}  // namespace eg
