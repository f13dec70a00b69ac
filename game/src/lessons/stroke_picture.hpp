// Stroke_Picture: the tracing pad's finished strokes, drawn once, with smooth edges, into one
// picture over the pad, so that a frame draws one picture however many strokes the child has
// made. The strokes stay Line2D nodes with their points; only their drawing moves here.
#pragma once

#include "engine/core/math.hpp"
#include "engine/render/sprite_2d.hpp"

namespace eg {
class Line2D;
}  // namespace eg

namespace game {

class Stroke_Picture : public eg::Sprite2D {
    EG_CLASS(Stroke_Picture, eg::Sprite2D)
public:
    // Samples per pixel row: edges come out with 4 levels of coverage up and down, and exact
    // coverage sideways.
    static constexpr int SUBROWS = 4;

    Stroke_Picture();

    // An empty picture over `area`, in the canvas's pixels (the strokes' own coordinates).
    void cover(eg::Rect2 area);
    // Draws `line`'s triangles (its points are canvas positions) into the picture in its
    // colour; the parts outside the picture are left out.
    void bake(const eg::Line2D& line);
    // Makes the picture empty again.
    void clear();
    // The canvas rectangle the picture covers; empty before cover().
    eg::Rect2 get_area() const { return area_; }

private:
    eg::Rect2 area_;
};

}  // namespace game
