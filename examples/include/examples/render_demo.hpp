// The engine's render demo, built in code: sprites, an animated sprite, wrapped text in
// English and Spanish, and a pad where the finger or the mouse draws polylines. An example of
// the render module, outside the engine (engine-demo runs it); the UI demo adds its controls.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/font.hpp"
#include "engine/render/line_2d.hpp"
#include "engine/render/node_2d.hpp"

namespace eg {

class ClassDB;
class ResourceLoader;

// Wrapped text drawn with draw_string, one line under the other (a stand-in for labels).
class DemoText : public Node2D {
    EG_CLASS(DemoText, Node2D)
public:
    Ref<Font> font;
    std::string text;
    int font_size = 22;
    float max_width = 300.0f;  // pixels; lines wrap between words
    Color color{0.1f, 0.1f, 0.15f, 1.0f};

    std::optional<Rect2> get_draw_rect() const override;
    void _draw(CanvasDrawer& drawer) override;
};

// A rectangle that turns presses and drags (mouse or touch) into Line2D strokes, in its own
// coordinates; each press starts a new stroke.
class DemoDrawPad : public Node2D {
    EG_CLASS(DemoDrawPad, Node2D)
public:
    DemoDrawPad();
    Vector2 size{300.0f, 200.0f};
    Color background{1, 1, 1, 0.85f};
    Color ink{0.2f, 0.3f, 0.8f, 1.0f};
    float ink_width = 8.0f;

    // The strokes drawn so far, oldest first.
    std::vector<Line2D*> get_strokes() const;
    // Starts a stroke at `local`, continues it, ends it (also called by the input handler).
    void begin_stroke(Vector2 local);
    void extend_stroke(Vector2 local);
    void end_stroke();

    void _input(const Ref<InputEvent>& event) override;
    std::optional<Rect2> get_draw_rect() const override { return Rect2(Vector2(), size); }
    void _draw(CanvasDrawer& drawer) override;

private:
    WeakHandle<Line2D> stroke_;
    bool drawing_ = false;
};

// Builds the demo for a screen of `size` pixels. Pictures and the font come from `loader`
// when packaged ("assets/Characters/Fire/animations.json", "assets/Fonts/Andika-Regular.ttf"),
// else from pictures made in code and the system's Andika.
std::unique_ptr<Node> make_render_demo(ResourceLoader& loader, Vector2 size);

// Registers DemoText and DemoDrawPad with `db`, so that dumps and packed scenes know them.
void register_render_demo_types(ClassDB& db);

}  // namespace eg
