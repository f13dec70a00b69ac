/*
 * Turns drawing calls for pictures, shapes, lines and text into coloured triangles for a DrawSink.
 * Each call builds its geometry in local coordinates and ends in emit or emit_quad, which apply
 * the combined transform full_ and the item's modulate_ and choose the texture filter.
 * Higher-level calls are built from lower ones: arcs become polylines, and rounded rectangles
 * become style boxes. Clip rectangles are turned into screen space when pushed and sent to the
 * sink at once, so they affect only what is drawn afterwards.
 */
#include "engine/render/canvas_drawer.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/log.hpp"
#include "engine/render/font.hpp"
#include "engine/render/polyline_mesh.hpp"
#include "render/glyph_atlas.hpp"
#include "render/triangulate.hpp"

namespace eg {

namespace {
constexpr float PI = std::numbers::pi_v<float>;

int circle_segments(float radius) {
    // Larger circles get more segments, within limits: radius 10 gives 7, raised to 12; radius 40
    // gives 30; from about 86 on it stays at 64.
    return std::clamp(static_cast<int>(radius * 0.75f), 12, 64);
}

// Points of a rounded rectangle, corner by corner clockwise from the top-left; each corner an
// ellipse arc of `detail` segments with its own radii.
void rounded_outline(std::vector<Vector2>& out, const Rect2& r, const float rx[4], const float ry[4], int detail) {
    // Yields 4 * (detail + 1) points whatever the radii are. draw_style_box depends on this to
    // pair outer and inner points by index. A corner with zero radii repeats its one point detail
    // + 1 times.
    out.clear();
    const Vector2 centers[4] = {
        {r.position.x + rx[0], r.position.y + ry[0]},
        {r.end().x - rx[1], r.position.y + ry[1]},
        {r.end().x - rx[2], r.end().y - ry[2]},
        {r.position.x + rx[3], r.end().y - ry[3]},
    };
    for (int c = 0; c < 4; ++c) {
        // With y pointing down, 180 degrees is the left end of the arc and 270 its top, so growing
        // angles run clockwise on the screen.
        const float start = PI + c * (PI / 2);  // top-left arc runs from 180 to 270 degrees
        for (int s = 0; s <= detail; ++s) {
            const float a = start + (PI / 2) * static_cast<float>(s) / static_cast<float>(detail);
            out.push_back(centers[c] + Vector2(std::cos(a) * rx[c], std::sin(a) * ry[c]));
        }
    }
}
}  // namespace

CanvasDrawer::CanvasDrawer(DrawSink& sink, const Transform2D& transform, const Color& modulate,
                           std::optional<Rect2> clip, TextureFilter filter)
    : sink_(sink), item_transform_(transform), full_(transform), modulate_(modulate), base_clip_(clip), filter_(filter) {
    // The sink keeps its clip from one drawer to the next, so it is set here even when there is
    // none, to clear what the previous drawer left.
    sink_.set_clip(base_clip_);
}

CanvasDrawer::~CanvasDrawer() = default;

void CanvasDrawer::set_draw_transform(const Transform2D& local) {
    draw_transform_ = local;
    // The draw transform applies first, then the item's. Clip rectangles already pushed are in
    // screen space and do not follow this change.
    full_ = item_transform_ * draw_transform_;
}

// The drawer's own filter wins unless it is Inherit; then the texture decides, and untextured
// shapes use linear.
TextureFilter CanvasDrawer::filter_for(const Ref<Texture2D>& texture) const {
    if (filter_ != TextureFilter::Inherit) return filter_;
    return texture ? texture->get_filter() : TextureFilter::Linear;
}

// Common exit for meshes: modulation happens here and in emit_quad, so drawing methods pass their
// colours unmodulated, or the tint would count twice.
void CanvasDrawer::emit(const Ref<Texture2D>& texture, const std::vector<Vertex>& local, const std::vector<int>& indices) {
    if (local.empty() || indices.empty()) return;
    // The buffer is a member so its memory is reused between calls. The next call overwrites it,
    // so a sink must copy what it keeps, as BatchSink does.
    scratch_vertices_.resize(local.size());
    for (size_t i = 0; i < local.size(); ++i) {
        scratch_vertices_[i].position = full_.xform(local[i].position);
        scratch_vertices_[i].color = local[i].color * modulate_;
        scratch_vertices_[i].uv = local[i].uv;
    }
    sink_.add_triangles(texture, filter_for(texture), scratch_vertices_.data(), static_cast<int>(scratch_vertices_.size()),
                        indices.data(), static_cast<int>(indices.size()));
}

// Corners must come in ring order, starting top-left for upright rectangles. BatchSink recognises
// exactly the index pattern 0-1-2, 0-2-3 when it replaces quads with rectangle copies and fills.
void CanvasDrawer::emit_quad(const Ref<Texture2D>& texture, const Vector2 corners[4], const Vector2 uvs[4], Color color) {
    static const int QUAD[6] = {0, 1, 2, 0, 2, 3};
    Vertex v[4];
    const Color c = color * modulate_;
    for (int i = 0; i < 4; ++i) v[i] = Vertex{full_.xform(corners[i]), c, uvs[i]};
    sink_.add_triangles(texture, filter_for(texture), v, 4, QUAD, 6);
}

void CanvasDrawer::draw_mesh(const Ref<Texture2D>& texture, const std::vector<Vertex>& vertices, const std::vector<int>& indices) {
    emit(texture, vertices, indices);
}

// --- Pictures ---

void CanvasDrawer::draw_texture(const Ref<Texture2D>& texture, Vector2 position, Color modulate) {
    if (!texture) return;
    draw_texture_rect(texture, Rect2(position, texture->get_size()), false, modulate);
}

void CanvasDrawer::draw_texture_rect(const Ref<Texture2D>& texture, const Rect2& rect, bool tile, Color modulate, bool flip_h) {
    if (!texture || texture->get_width() == 0) return;
    if (!tile) {
        Rect2 src(Vector2(), texture->get_size());
        // A source that starts at the right edge with negative width mirrors the picture: for a
        // 64-pixel texture it runs from 64 to 0, so u goes from 1 to 0.
        if (flip_h) src = Rect2(src.size.x, 0, -src.size.x, src.size.y);
        draw_texture_rect_region(texture, rect, src, modulate);
        return;
    }
    const Vector2 ts = texture->get_size();
    const float w = std::fabs(rect.size.x), h = std::fabs(rect.size.y);
    // When tiling, a rectangle with negative size covers the same area as its positive
    // counterpart; the sign does not mirror the tiles.
    const Vector2 origin(std::min(rect.position.x, rect.end().x), std::min(rect.position.y, rect.end().y));
    for (float y = 0; y < h; y += ts.y) {
        for (float x = 0; x < w; x += ts.x) {
            // The last column and row are cut, not squeezed: 100 pixels of a 64-pixel texture give
            // one tile of 64 and one showing 36 texels.
            const float cw = std::min(ts.x, w - x), ch = std::min(ts.y, h - y);
            Rect2 src(0, 0, cw, ch);
            // A cut tile of a flipped picture starts from the texture's right edge, so it shows
            // the columns that come first in the mirrored image.
            if (flip_h) src = Rect2(ts.x, 0, -cw, ch);
            draw_texture_rect_region(texture, Rect2(origin.x + x, origin.y + y, cw, ch), src, modulate);
        }
    }
}

void CanvasDrawer::draw_texture_rect_region(const Ref<Texture2D>& texture, const Rect2& rect, const Rect2& src_rect, Color modulate) {
    if (!texture || texture->get_width() == 0) return;
    const Vector2 ts = texture->get_size();
    float u0 = src_rect.position.x / ts.x, v0 = src_rect.position.y / ts.y;
    float u1 = src_rect.end().x / ts.x, v1 = src_rect.end().y / ts.y;
    Vector2 p0 = rect.position, p1 = rect.end();
    // Position and texture coordinate swap together, so each texel stays where it was and a
    // negative size still mirrors. With x = 100, width -50 and u from 0 to 1, the quad runs from
    // 50 to 100 with u from 1 to 0.
    if (rect.size.x < 0) std::swap(u0, u1), std::swap(p0.x, p1.x);
    if (rect.size.y < 0) std::swap(v0, v1), std::swap(p0.y, p1.y);
    const Vector2 corners[4] = {{p0.x, p0.y}, {p1.x, p0.y}, {p1.x, p1.y}, {p0.x, p1.y}};
    const Vector2 uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    emit_quad(texture, corners, uvs, modulate);
}

// --- Shapes ---

void CanvasDrawer::draw_rect(const Rect2& rect, Color color, bool filled, float width) {
    if (filled) {
        const Vector2 corners[4] = {rect.position, {rect.end().x, rect.position.y}, rect.end(), {rect.position.x, rect.end().y}};
        const Vector2 uvs[4] = {};
        emit_quad(nullptr, corners, uvs, color);
        return;
    }
    // The outline is centred on the rectangle's edge. The side bars fit between the top and bottom
    // bars without overlap, so a translucent colour is not blended twice at the corners. For 100 x
    // 50 at the origin with width 2, the top bar spans -1 to 101 and the sides y = 1 to 49.
    const float h = width * 0.5f;
    const Vector2 a = rect.position, b = rect.end();
    draw_rect(Rect2(a.x - h, a.y - h, rect.size.x + width, width), color);             // top
    draw_rect(Rect2(a.x - h, b.y - h, rect.size.x + width, width), color);             // bottom
    draw_rect(Rect2(a.x - h, a.y + h, width, std::max(0.0f, rect.size.y - width)), color);  // left
    draw_rect(Rect2(b.x - h, a.y + h, width, std::max(0.0f, rect.size.y - width)), color);  // right
}

void CanvasDrawer::draw_rounded_rect(const Rect2& rect, Color color, float radius, int corner_detail) {
    StyleBoxFlat style;
    style.bg_color = color;
    style.set_corner_radius_all(radius);
    style.corner_detail = corner_detail;
    draw_style_box(style, rect);
}

void CanvasDrawer::draw_style_box(const StyleBoxFlat& s, const Rect2& rect) {
    if (rect.size.x <= 0 || rect.size.y <= 0) return;
    // No radius may exceed half the shorter side, or neighbouring arcs would cross: a 100 x 40 box
    // allows at most 20.
    const float limit = 0.5f * std::min(rect.size.x, rect.size.y);
    const float radius[4] = {std::clamp(s.corner_radius_top_left, 0.0f, limit), std::clamp(s.corner_radius_top_right, 0.0f, limit),
                             std::clamp(s.corner_radius_bottom_right, 0.0f, limit), std::clamp(s.corner_radius_bottom_left, 0.0f, limit)};
    const bool rounded = radius[0] > 0 || radius[1] > 0 || radius[2] > 0 || radius[3] > 0;
    // Square corners need no arc, so one segment is enough; the outline then has 8 points, two on
    // each corner.
    const int detail = rounded ? std::clamp(s.corner_detail, 1, 32) : 1;
    const float bl = std::max(0.0f, s.border_width_left), bt = std::max(0.0f, s.border_width_top);
    const float br = std::max(0.0f, s.border_width_right), bb = std::max(0.0f, s.border_width_bottom);
    // With a fully transparent border colour the widths are ignored, and the background fills the
    // whole rectangle instead of the inner part.
    const bool border = (bl > 0 || bt > 0 || br > 0 || bb > 0) && s.border_color.a > 0;

    std::vector<Vector2> outer, inner;
    rounded_outline(outer, rect, radius, radius, detail);
    if (!border) {
        if (!s.draw_center) return;
        std::vector<Vertex> v;
        std::vector<int> idx;
        for (const Vector2& p : outer) v.push_back(Vertex{p, s.bg_color, {}});
        // A fan from point 0 covers the outline because a rounded rectangle is convex; n points
        // make n - 2 triangles.
        for (int i = 1; i + 1 < static_cast<int>(outer.size()); ++i) idx.insert(idx.end(), {0, i, i + 1});
        emit(nullptr, v, idx);
        return;
    }
    // The inner edge: the rect shrunk by the borders, corners with what is left of the radii.
    const Rect2 in(rect.position.x + bl, rect.position.y + bt, std::max(0.0f, rect.size.x - bl - br), std::max(0.0f, rect.size.y - bt - bb));
    const float side_x[4] = {bl, br, br, bl}, side_y[4] = {bt, bt, bb, bb};
    float irx[4], iry[4];
    for (int c = 0; c < 4; ++c) {
        // Each inner radius shrinks by the border on its own side, so unequal borders give
        // elliptical corners: radius 10 with 4 at the left and 2 at the top leaves 6 by 8. A
        // border thicker than the radius leaves a square inner corner.
        irx[c] = std::max(0.0f, radius[c] - side_x[c]);
        iry[c] = std::max(0.0f, radius[c] - side_y[c]);
    }
    // The same detail as for the outer edge is required, as the ring below joins points of equal
    // index.
    rounded_outline(inner, in, irx, iry, detail);
    std::vector<Vertex> v;
    std::vector<int> idx;
    const int n = static_cast<int>(outer.size());
    if (s.draw_center) {
        for (const Vector2& p : inner) v.push_back(Vertex{p, s.bg_color, {}});
        for (int i = 1; i + 1 < n; ++i) idx.insert(idx.end(), {0, i, i + 1});
    }
    const int base = static_cast<int>(v.size());
    // Inner points are added again in the border colour, since colour belongs to the vertex;
    // sharing them would blend background and border. Outer points take the even places after
    // `base`, inner ones the odd.
    for (int i = 0; i < n; ++i) {
        v.push_back(Vertex{outer[i], s.border_color, {}});
        v.push_back(Vertex{inner[i], s.border_color, {}});
    }
    for (int i = 0; i < n; ++i) {
        // The remainder joins the last pair of points to the first and closes the ring.
        const int o0 = base + 2 * i, i0 = o0 + 1, o1 = base + 2 * ((i + 1) % n), i1 = o1 + 1;
        idx.insert(idx.end(), {o0, o1, i1, o0, i1, i0});
    }
    emit(nullptr, v, idx);
}

void CanvasDrawer::draw_circle(Vector2 center, float radius, Color color) {
    if (radius <= 0) return;
    const int segs = circle_segments(radius);
    std::vector<Vertex> v;
    std::vector<int> idx;
    v.push_back(Vertex{center, color, {}});
    for (int i = 0; i < segs; ++i) {
        const float a = 2 * PI * static_cast<float>(i) / static_cast<float>(segs);
        v.push_back(Vertex{center + Vector2(std::cos(a), std::sin(a)) * radius, color, {}});
        // Vertex 0 is the centre and the rim starts at 1; for the last segment the remainder is 0,
        // which leads back to rim vertex 1.
        idx.insert(idx.end(), {0, 1 + i, 1 + (i + 1) % segs});
    }
    emit(nullptr, v, idx);
}

void CanvasDrawer::draw_colored_polygon(const std::vector<Vector2>& points, Color color) {
    draw_polygon(points, {color});
}

void CanvasDrawer::draw_polygon(const std::vector<Vector2>& points, const std::vector<Color>& colors,
                                const std::vector<Vector2>& uvs, const Ref<Texture2D>& texture) {
    if (points.size() < 3) return;
    std::vector<int> idx = triangulate_polygon(points);
    // No triangles means nothing can be filled, and the call draws nothing.
    if (idx.empty()) return;
    std::vector<Vertex> v(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        // One colour per point is used only when the counts match; otherwise the first colour
        // covers the whole polygon, and an empty list gives the default colour.
        const Color c = colors.empty() ? Color() : (colors.size() == points.size() ? colors[i] : colors[0]);
        v[i] = Vertex{points[i], c, i < uvs.size() ? uvs[i] : Vector2()};
    }
    // Without texture coordinates the texture is left out, as each point would sample the same
    // texel.
    emit(uvs.empty() ? nullptr : texture, v, idx);
}

void CanvasDrawer::draw_triangles(const std::vector<Vector2>& points, Color color, const std::vector<int>& indices) {
    std::vector<Vertex> v(points.size());
    for (size_t i = 0; i < points.size(); ++i) v[i] = Vertex{points[i], color, {}};
    std::vector<int> idx = indices;
    // Without indices, each three consecutive points form a triangle, and one or two left over are
    // ignored.
    if (idx.empty())
        for (int i = 0; i + 2 < static_cast<int>(points.size()); i += 3) idx.insert(idx.end(), {i, i + 1, i + 2});
    // One bad index drops the whole call. BatchSink offsets indices into a buffer shared with
    // other shapes, where a stray one could pick up their vertices.
    for (int i : idx)
        if (i < 0 || i >= static_cast<int>(points.size())) {
            log_warning("draw_triangles: index out of range");
            return;
        }
    // Cuts an incomplete last triangle: 8 indices become 6.
    idx.resize(idx.size() - idx.size() % 3);
    emit(nullptr, v, idx);
}

// --- Lines ---

void CanvasDrawer::draw_line(Vector2 from, Vector2 to, Color color, float width) {
    const Vector2 d = (to - from).normalized();
    // Equal end points give no direction to widen the line in, so nothing is drawn.
    if (d == Vector2()) return;
    // Half the width goes to each side, at right angles to the line: from (0, 0) to (10, 0) with
    // width 4 the quad covers y from -2 to 2. The ends are not extended.
    const Vector2 n = Vector2(-d.y, d.x) * (width * 0.5f);
    const Vector2 corners[4] = {from + n, to + n, to - n, from - n};
    const Vector2 uvs[4] = {};
    emit_quad(nullptr, corners, uvs, color);
}

void CanvasDrawer::draw_polyline(const std::vector<Vector2>& points, Color color, float width) {
    PolylineStyle style;
    style.width = width;
    PolylineMesh mesh = build_polyline_mesh(points, style);
    std::vector<Vertex> v(mesh.vertices.size());
    for (size_t i = 0; i < v.size(); ++i) v[i] = Vertex{mesh.vertices[i], color, {}};
    emit(nullptr, v, mesh.indices);
}

void CanvasDrawer::draw_arc(Vector2 center, float radius, float start_angle, float end_angle, int point_count, Color color, float width) {
    // Two points are the least that make a line, and they keep the division by point_count - 1
    // below from being by zero. The first and last points fall on the two angles: 5 points over
    // half a turn are 45 degrees apart.
    point_count = std::max(2, point_count);
    std::vector<Vector2> pts;
    for (int i = 0; i < point_count; ++i) {
        const float a = start_angle + (end_angle - start_angle) * static_cast<float>(i) / static_cast<float>(point_count - 1);
        pts.push_back(center + Vector2(std::cos(a), std::sin(a)) * radius);
    }
    draw_polyline(pts, color, width);
}

// --- Text ---

float CanvasDrawer::draw_string(const Ref<Font>& font, Vector2 position, std::string_view text, int font_size, Color color) {
    if (!font) return 0.0f;
    GlyphAtlas* atlas = font->get_atlas(font_size);
    if (!atlas) return 0.0f;
    Vector2 pen = position;
    char32_t prev = 0;
    for (size_t i = 0; i < text.size();) {
        // utf8_next moves `i` past the character it reads, which is why the loop header has no
        // step.
        const char32_t cp = utf8_next(text, i);
        pen.x += atlas->kerning(prev, cp);
        const GlyphAtlas::Glyph& g = atlas->glyph(cp);
        // A glyph without a page has no picture to draw but still moves the pen.
        if (g.page) {
            const Vector2 p0 = pen + g.offset, p1 = p0 + g.src.size;
            const Vector2 ts = g.page->get_size();
            // Atlas pixels are divided by the page size, as vertices carry texture coordinates
            // from 0 to 1.
            const Vector2 uv0 = g.src.position / ts, uv1 = g.src.end() / ts;
            const Vector2 corners[4] = {{p0.x, p0.y}, {p1.x, p0.y}, {p1.x, p1.y}, {p0.x, p1.y}};
            const Vector2 uvs[4] = {{uv0.x, uv0.y}, {uv1.x, uv0.y}, {uv1.x, uv1.y}, {uv0.x, uv1.y}};
            emit_quad(g.page, corners, uvs, color);
        }
        pen.x += g.advance;
        prev = cp;
    }
    return pen.x - position.x;
}

// --- Clipping ---

void CanvasDrawer::push_clip_rect(const Rect2& rect) {
    // All four corners are transformed, since under rotation any of them may be outermost. The
    // clip is their upright bounding box, so a rotated rectangle clips more loosely than its own
    // shape.
    const Vector2 c[4] = {full_.xform(rect.position), full_.xform(Vector2(rect.end().x, rect.position.y)),
                          full_.xform(rect.end()), full_.xform(Vector2(rect.position.x, rect.end().y))};
    Rect2 box(c[0], Vector2());
    for (const Vector2& p : c) box = box.merge(Rect2(p, Vector2()));
    std::optional<Rect2> current = get_clip();
    // A nested clip can only narrow the one around it. The stored box already includes the outer
    // clip, so a pop just drops the last entry.
    if (current) box = box.intersection(*current);
    clip_stack_.push_back(box);
    apply_clip();
}

void CanvasDrawer::pop_clip_rect() {
    // An unmatched pop is reported and leaves the clip as it is.
    if (clip_stack_.empty()) {
        log_warning("pop_clip_rect without a matching push_clip_rect");
        return;
    }
    clip_stack_.pop_back();
    apply_clip();
}

Rect2 CanvasDrawer::get_visible_screen_rect() const {
    const std::optional<Rect2> clip = get_clip();
    return clip ? screen_rect_.intersection(*clip) : screen_rect_;
}

void CanvasDrawer::apply_clip() {
    sink_.set_clip(get_clip());
}

}  // namespace eg
