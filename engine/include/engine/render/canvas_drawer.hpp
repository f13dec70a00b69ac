// The immediate drawing API handed to CanvasItem::_draw. Every call takes local coordinates
// of the item being drawn; the drawer applies the item's transform to the screen and its
// modulate, and turns everything into triangles for the renderer.
//
// Sections: Vertex and DrawSink (where triangles go), StyleBoxFlat, CanvasDrawer
// (pictures, shapes, lines, text, clipping, state).
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/resource.hpp"
#include "engine/render/texture.hpp"

namespace eg {

class Font;

// One corner of a triangle, in screen pixels; `uv` in 0..1 texture space.
struct Vertex {
    Vector2 position;
    Color color;
    Vector2 uv;
};

// Receives the triangles of a frame in drawing order. The renderer batches them; tests record.
class DrawSink {
public:
    virtual ~DrawSink() = default;
    // Triangles over `texture` (null: plain colour), sampled with `filter` (never Inherit).
    // `indices` index `vertices`, three per triangle.
    virtual void add_triangles(const Ref<Texture2D>& texture, TextureFilter filter,
                               const Vertex* vertices, int vertex_count, const int* indices,
                               int index_count) = 0;
    // Limits later triangles to `screen_rect` (pixels); nullopt removes the limit.
    virtual void set_clip(const std::optional<Rect2>& screen_rect) = 0;
};

// A flat box style: fill, border and rounded corners, as the UI's panels and buttons use.
struct StyleBoxFlat {
    Color bg_color{0.6f, 0.6f, 0.6f, 1.0f};
    bool draw_center = true;
    Color border_color{0.8f, 0.8f, 0.8f, 1.0f};
    float border_width_left = 0, border_width_top = 0, border_width_right = 0, border_width_bottom = 0;
    float corner_radius_top_left = 0, corner_radius_top_right = 0;
    float corner_radius_bottom_right = 0, corner_radius_bottom_left = 0;
    int corner_detail = 8;  // segments per rounded corner

    // Sets all four border widths.
    void set_border_width_all(float width) { border_width_left = border_width_top = border_width_right = border_width_bottom = width; }
    // Sets all four corner radii.
    void set_corner_radius_all(float radius) { corner_radius_top_left = corner_radius_top_right = corner_radius_bottom_right = corner_radius_bottom_left = radius; }
};

class CanvasDrawer {
public:
    // Draws into `sink` with `transform` (local to screen), `modulate` (multiplied into every
    // colour), the inherited screen clip and `filter` for textures (Inherit: the texture's own).
    CanvasDrawer(DrawSink& sink, const Transform2D& transform, const Color& modulate,
                 std::optional<Rect2> clip = std::nullopt, TextureFilter filter = TextureFilter::Inherit);
    ~CanvasDrawer();
    CanvasDrawer(const CanvasDrawer&) = delete;
    CanvasDrawer& operator=(const CanvasDrawer&) = delete;

    // --- Pictures (a null texture draws nothing) ---

    // The whole texture at its own size, top-left corner at `position`.
    void draw_texture(const Ref<Texture2D>& texture, Vector2 position, Color modulate = Color());
    // The texture stretched over `rect` (or repeated at its own size with `tile`); a negative
    // rect size mirrors. `flip_h` mirrors left-right.
    void draw_texture_rect(const Ref<Texture2D>& texture, const Rect2& rect, bool tile = false,
                           Color modulate = Color(), bool flip_h = false);
    // The part `src_rect` (texture pixels) of the texture stretched over `rect`; a negative
    // size in either rect mirrors along that axis.
    void draw_texture_rect_region(const Ref<Texture2D>& texture, const Rect2& rect, const Rect2& src_rect,
                                  Color modulate = Color());

    // --- Shapes ---

    // A rectangle, filled or as an outline `width` pixels wide (inside and outside the edge
    // by half each).
    void draw_rect(const Rect2& rect, Color color, bool filled = true, float width = 1.0f);
    // A filled rectangle with corners rounded by `radius` (clamped to half the shorter side).
    void draw_rounded_rect(const Rect2& rect, Color color, float radius, int corner_detail = 8);
    // A flat box style over `rect`: fill and border, each corner rounded by its own radius.
    void draw_style_box(const StyleBoxFlat& style, const Rect2& rect);
    // A filled circle of `radius` pixels around `center`.
    void draw_circle(Vector2 center, float radius, Color color);
    // A filled convex or concave simple polygon (ear clipping); fewer than 3 points: nothing.
    void draw_colored_polygon(const std::vector<Vector2>& points, Color color);
    // A polygon with one colour per point (one colour for all when `colors` has one entry);
    // `uvs` (0..1) map `texture` onto it when given.
    void draw_polygon(const std::vector<Vector2>& points, const std::vector<Color>& colors,
                      const std::vector<Vector2>& uvs = {}, const Ref<Texture2D>& texture = nullptr);
    // Triangles from `points` taken three at a time (or by `indices` when given), one colour.
    void draw_triangles(const std::vector<Vector2>& points, Color color, const std::vector<int>& indices = {});

    // --- Lines ---

    // A straight segment `width` pixels wide with square ends at the points.
    void draw_line(Vector2 from, Vector2 to, Color color, float width = 1.0f);
    // Connected segments through `points` with sharp joints; fewer than 2 points: nothing.
    void draw_polyline(const std::vector<Vector2>& points, Color color, float width = 1.0f);
    // Circle outline.
    void draw_arc(Vector2 center, float radius, float start_angle, float end_angle, int point_count,
                  Color color, float width = 1.0f);

    // --- Text ---

    // One line of UTF-8 `text` with its baseline's left end at `position`, `font_size`
    // pixels, in `color`. A null font draws nothing. Returns the advance in pixels.
    float draw_string(const Ref<Font>& font, Vector2 position, std::string_view text, int font_size,
                      Color color = Color());

    // --- Clipping ---

    // Limits further drawing of this item to `rect` (local) intersected with the current clip.
    // The clip is axis-aligned on the screen (the bounding box of the transformed rect).
    void push_clip_rect(const Rect2& rect);
    // Undoes the last push_clip_rect; unmatched pops are ignored with a warning.
    void pop_clip_rect();

    // --- State ---

    // Sets an extra local transform applied before the item's own (like a draw offset);
    // identity restores plain local coordinates.
    void set_draw_transform(const Transform2D& local);
    // The item's transform from local to screen pixels, extra transform included.
    Transform2D get_transform() const { return item_transform_ * draw_transform_; }
    // The colour every drawing is multiplied by (inherited modulate times self modulate).
    Color get_modulate() const { return modulate_; }
    // The current screen clip; nullopt when unclipped.
    std::optional<Rect2> get_clip() const { return clip_stack_.empty() ? base_clip_ : clip_stack_.back(); }
    // The part of the screen that can show this item's drawing: the viewport's rectangle
    // (set by the renderer; unbounded otherwise) intersected with the clip. Screen pixels.
    Rect2 get_visible_screen_rect() const;
    void set_screen_rect(const Rect2& screen) { screen_rect_ = screen; }
    // The sink triangles go to.
    DrawSink& get_sink() { return sink_; }

    // Draws prepared triangles in local coordinates (colours before modulate).
    void draw_mesh(const Ref<Texture2D>& texture, const std::vector<Vertex>& vertices,
                   const std::vector<int>& indices);

private:
    DrawSink& sink_;
    Transform2D item_transform_;
    Transform2D draw_transform_;
    Transform2D full_;
    Color modulate_;
    std::optional<Rect2> base_clip_;
    std::vector<std::optional<Rect2>> clip_stack_;
    TextureFilter filter_;
    Rect2 screen_rect_{-1e7f, -1e7f, 2e7f, 2e7f};
    std::vector<Vertex> scratch_vertices_;
    std::vector<int> scratch_indices_;

    TextureFilter filter_for(const Ref<Texture2D>& texture) const;
    void emit(const Ref<Texture2D>& texture, const std::vector<Vertex>& local_vertices,
              const std::vector<int>& indices);
    void emit_quad(const Ref<Texture2D>& texture, const Vector2 corners[4], const Vector2 uvs[4], Color color);
    void apply_clip();
};

}  // namespace eg
