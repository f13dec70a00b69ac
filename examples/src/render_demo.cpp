/*
 * Builds a scene that shows sprites, an animation, wrapped text and a drawing pad, and implements
 * the two node types it needs. make_render_demo puts the world nodes under the root and the text
 * and pad on a canvas layer, using made pictures where packaged ones are not available. On the
 * pad, input events are converted to local coordinates and become begin, extend and end calls,
 * which add points to child lines. The same three calls draw the sample stroke, so it follows the
 * same rules as one drawn by hand.
 */
#include "examples/render_demo.hpp"

#include <cmath>

#include "engine/core/class_db.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/input/input_event_mouse.hpp"
#include "engine/input/input_event_touch.hpp"
#include "engine/render/animated_sprite_2d.hpp"
#include "engine/render/camera_2d.hpp"
#include "engine/render/canvas_drawer.hpp"
#include "engine/render/canvas_layer.hpp"
#include "engine/render/sprite_2d.hpp"
#include "engine/scene/resource_loader.hpp"

namespace eg {

EG_REGISTER_CLASS(DemoText) {
    // Only these fields are registered; the font is not among them, so it has to be assigned in
    // code.
    b.field("text", &DemoText::text);
    b.field("font_size", &DemoText::font_size);
    b.field("max_width", &DemoText::max_width);
    b.field("color", &DemoText::color);
}

EG_REGISTER_CLASS(DemoDrawPad) {
    b.field("size", &DemoDrawPad::size);
    b.field("ink", &DemoDrawPad::ink);
    b.field("ink_width", &DemoDrawPad::ink_width);
}

// --- DemoText ---

std::optional<Rect2> DemoText::get_draw_rect() const {
    if (!font) return Rect2();
    // Wraps with the same font, size and width as _draw, so the rectangle's height matches the
    // lines drawn. A change to the wrapping belongs in both places.
    const size_t lines = font->wrap_lines(text, font_size, max_width).size();
    return Rect2(0, 0, max_width, font->get_line_spacing(font_size) * static_cast<float>(lines));
}

void DemoText::_draw(CanvasDrawer& drawer) {
    if (!font) return;
    const float ascent = font->get_ascent(font_size), spacing = font->get_line_spacing(font_size);
    // Text is placed by its baseline, so the first line starts one ascent down to keep its top
    // inside the rectangle.
    float y = ascent;
    for (const std::string& line : font->wrap_lines(text, font_size, max_width)) {
        drawer.draw_string(font, Vector2(0, y), line, font_size, color);
        y += spacing;
    }
}

// --- DemoDrawPad ---

DemoDrawPad::DemoDrawPad() {
    // Turned on so that _input receives events.
    set_process_input(true);
}

std::vector<Line2D*> DemoDrawPad::get_strokes() const {
    std::vector<Line2D*> out;
    // The strokes are the pad's Line2D children, in child order; no separate list has to be kept
    // in step.
    for (Node* child : get_children())
        if (auto* line = dynamic_cast<Line2D*>(child)) out.push_back(line);
    return out;
}

// Adds a new line as a child, which the pad then owns, and makes it the open stroke. The point is
// not checked against the pad's area here; _input does that before calling.
void DemoDrawPad::begin_stroke(Vector2 local) {
    auto& line = add_new_child<Line2D>("stroke");
    line.set_width(ink_width);
    line.set_default_color(ink);
    line.set_joint_mode(LineJointMode::Round);
    line.set_begin_cap_mode(LineCapMode::Round);
    line.set_end_cap_mode(LineCapMode::Round);
    line.add_point(local);
    // A weak handle, because the line belongs to the node tree and may be removed while the stroke
    // is still open.
    stroke_ = WeakHandle<Line2D>(&line);
    drawing_ = true;
}

void DemoDrawPad::extend_stroke(Vector2 local) {
    Line2D* line = stroke_.get();
    // Mouse motion arrives with no button held as well; without an open stroke it stops here.
    if (!drawing_ || !line) return;
    const Rect2 area(Vector2(), size);
    // Points outside the pad are dropped but the stroke stays open, so a pointer that leaves and
    // returns is joined by a straight segment.
    if (!area.has_point(local)) return;
    // Thins out points closer than 1.5 units to the last one kept: after (10, 10), the point (11,
    // 11) is 1.41 away and dropped, while (12, 10) is added. Slow movement still gets through,
    // because the distance is measured from the kept point.
    if (line->get_point_count() > 0 && line->get_point_position(line->get_point_count() - 1).distance_to(local) < 1.5f) return;
    line->add_point(local);
}

// Only closes the stroke; the line stays in the tree as a finished drawing. Calling it with no
// open stroke does no harm.
void DemoDrawPad::end_stroke() {
    drawing_ = false;
    stroke_.reset();
}

void DemoDrawPad::_input(const Ref<InputEvent>& event) {
    // Screen pixels to this pad's coordinates.
    const Transform2D to_local = get_global_transform_with_canvas().affine_inverse();
    const Rect2 area(Vector2(), size);
    if (auto* button = dynamic_cast<const InputEventMouseButton*>(event.get())) {
        if (button->button_index != MouseButton::Left) return;
        const Vector2 local = to_local.xform(button->position);
        // A press must fall inside the pad, but a release ends the stroke wherever it happens;
        // otherwise letting go outside would leave it open and later motion would keep drawing.
        if (button->pressed && area.has_point(local)) begin_stroke(local);
        else if (!button->pressed) end_stroke();
    } else if (auto* motion = dynamic_cast<const InputEventMouseMotion*>(event.get())) {
        extend_stroke(to_local.xform(motion->position));
    } else if (auto* touch = dynamic_cast<const InputEventScreenTouch*>(event.get())) {
        const Vector2 local = to_local.xform(touch->position);
        // Touch follows the same rule as the mouse: start inside, end anywhere.
        if (touch->pressed && area.has_point(local)) begin_stroke(local);
        else if (!touch->pressed) end_stroke();
    } else if (auto* drag = dynamic_cast<const InputEventScreenDrag*>(event.get())) {
        extend_stroke(to_local.xform(drag->position));
    }
}

void DemoDrawPad::_draw(CanvasDrawer& drawer) {
    // Built afresh on each draw from the current fields. It paints only the pad itself, since the
    // strokes are nodes of their own.
    StyleBoxFlat box;
    box.bg_color = background;
    box.border_color = Color(0.3f, 0.3f, 0.4f, 1.0f);
    box.set_border_width_all(3);
    box.set_corner_radius_all(16);
    drawer.draw_style_box(box, Rect2(Vector2(), size));
}

// --- The demo scene ---

namespace {

// Makes a filled ellipse with a spot in the middle on a transparent ground, as large as the given
// width and height.
Ref<Texture2D> made_picture(int w, int h, Color body, Color spot) {
    auto tex = Texture2D::create(w, h, Color(0, 0, 0, 0));
    const float cx = static_cast<float>(w) / 2, cy = static_cast<float>(h) / 2;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Scales both axes to about -1 to 1, so one circle test fits any proportions. In a
            // picture 64 wide, on the centre row, x = 48 gives d = 0.25 and the body colour, while
            // x = 40 gives 0.0625 and the spot.
            const float dx = (static_cast<float>(x) - cx) / cx, dy = (static_cast<float>(y) - cy) / cy;
            const float d = dx * dx + dy * dy;
            if (d < 1.0f) tex->set_pixel(x, y, d < 0.15f ? spot : body);
        }
    return tex;
}

Ref<SpriteFrames> made_frames() {
    auto frames = std::make_shared<SpriteFrames>();
    // The fourth colour repeats the second, so a repeating animation goes up to yellow and back
    // without a jump.
    const Color colors[4] = {{0.95f, 0.4f, 0.2f}, {0.95f, 0.6f, 0.2f}, {0.95f, 0.8f, 0.2f}, {0.95f, 0.6f, 0.2f}};
    for (const Color& c : colors) frames->add_frame("idle", made_picture(96, 96, c, Color(1, 1, 1)));
    frames->set_animation_speed("idle", 5);
    return frames;
}

// Prefers the packaged font and turns to the system's copy when it is absent or fails to load. The
// scene copes with a null result: its texts draw nothing and the layout uses a fixed offset.
Ref<Font> demo_font(ResourceLoader& loader) {
    const std::string packaged = "assets/Fonts/Andika-Regular.ttf";
    if (loader.exists(packaged))
        if (Ref<Font> f = loader.load_as<Font>(packaged)) return f;
    return Font::load_from_file("/usr/share/fonts/truetype/andika/Andika-Regular.ttf");
}

}  // namespace

// The returned root owns everything added below; the references from add_new_child are only for
// setting the nodes up.
std::unique_ptr<Node> make_render_demo(ResourceLoader& loader, Vector2 size) {
    auto root = std::make_unique<Node2D>();
    root->set_name("RenderDemo");
    Ref<Font> font = demo_font(loader);
    const float w = size.x, h = size.y;

    // World: a sky, two sprites and an animated figure, seen through a camera.
    class Backdrop : public Node2D {
    public:
        // A local class cannot use the function's own variables, so the screen size is copied into
        // this field.
        Vector2 size;
        void _draw(CanvasDrawer& d) override {
            d.draw_rect(Rect2(0, 0, size.x, size.y * 0.6f), Color(0.55f, 0.8f, 0.95f));
            d.draw_rect(Rect2(0, size.y * 0.6f, size.x, size.y * 0.4f), Color(0.45f, 0.75f, 0.35f));
            d.draw_circle(Vector2(size.x * 0.82f, size.y * 0.1f), size.x * 0.08f, Color(1, 0.9f, 0.3f));
        }
    };
    auto& backdrop = root->add_new_child<Backdrop>("backdrop");
    backdrop.size = size;
    // The low z index keeps the backdrop behind the sprites whatever the order of the children.
    backdrop.set_z_index(-10);

    auto& sun_sprite = root->add_new_child<Sprite2D>("flower");
    sun_sprite.set_texture(made_picture(64, 64, Color(0.9f, 0.3f, 0.6f), Color(1, 0.9f, 0.2f)));
    sun_sprite.set_position(Vector2(w * 0.2f, h * 0.58f));
    auto& stone = root->add_new_child<Sprite2D>("stone");
    stone.set_texture(made_picture(80, 48, Color(0.55f, 0.55f, 0.6f), Color(0.7f, 0.7f, 0.75f)));
    stone.set_position(Vector2(w * 0.78f, h * 0.62f));
    stone.set_rotation(0.2f);

    auto& figure = root->add_new_child<AnimatedSprite2D>("fire_agent");
    Ref<SpriteFrames> frames;
    const std::string packaged_frames = "assets/Characters/Fire/animations.json";
    if (loader.exists(packaged_frames)) frames = loader.load_as<SpriteFrames>(packaged_frames);
    // The figure is told to play "idle" below, so packaged frames without that animation are
    // passed over for the made ones, which have it.
    if (frames && frames->has_animation("idle")) {
        figure.set_sprite_frames(frames);
        // Only the packaged pictures are scaled down; the made ones are shown at their own 96x96.
        figure.set_scale(Vector2(0.6f, 0.6f));
    } else {
        figure.set_sprite_frames(made_frames());
    }
    figure.set_position(Vector2(w * 0.5f, h * 0.55f));
    figure.set_autoplay("idle");
    figure.set_animation("idle");

    auto& camera = root->add_new_child<Camera2D>("camera");
    camera.set_anchor_mode(Camera2D::AnchorMode::FixedTopLeft);

    // Screen space: text and the drawing pad, above the world.
    auto& hud = root->add_new_child<CanvasLayer>("hud");
    auto& english = hud.add_new_child<DemoText>("english");
    english.font = font;
    english.text = "Where is the child? Here! Draw a line on the pad below with your finger.";
    english.max_width = w - 32;
    english.set_position(Vector2(16, 16));
    auto& spanish = hud.add_new_child<DemoText>("spanish");
    spanish.font = font;
    spanish.text = "¿Dónde está el niño? ¡Aquí! Dibuja una línea con el dedo.";
    spanish.max_width = w - 32;
    spanish.color = Color(0.5f, 0.1f, 0.1f);
    // Leaves room for three and a half lines of the English text. The 22 must match DemoText's
    // default font size, which both texts keep.
    spanish.set_position(Vector2(16, 16 + (font ? font->get_line_spacing(22) * 3.5f : 90.0f)));

    auto& pad = hud.add_new_child<DemoDrawPad>("draw_pad");
    // The size has to be set before the sample stroke, because extend_stroke checks points against
    // it.
    pad.size = Vector2(w - 32, h * 0.28f);
    // Leaves 16 pixels below the pad: for h = 800 it is 224 high and starts at y = 560.
    pad.set_position(Vector2(16, h - pad.size.y - 16));
    pad.begin_stroke(Vector2(30, 60));  // a sample stroke, so the picture shows one
    // Runs a wave from x = 48 to x = 246, with y staying between 25 and 95. On a narrow screen the
    // points beyond the pad's edge are dropped, which shortens the stroke.
    for (int i = 1; i <= 12; ++i) pad.extend_stroke(Vector2(30.0f + i * 18.0f, 60.0f + 35.0f * std::sin(i * 0.6f)));
    // Without this the first mouse movement over the pad would extend the sample.
    pad.end_stroke();
    return root;
}

// Covers the two named node types; the backdrop class is local to make_render_demo and is not
// registered.
void register_render_demo_types(ClassDB& db) {
    db.register_class<DemoText>();
    db.register_class<DemoDrawPad>();
}

}  // namespace eg
