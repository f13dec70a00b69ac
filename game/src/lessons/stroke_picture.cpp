/*
 * Paints line strokes into the pixels of one texture on the CPU, with softened edges. cover()
 * comes first: it sets the canvas rectangle and makes the texture, without which clear() and
 * bake() return at once. bake() turns a line's triangles into per-pixel coverage and blends the
 * line's colour over what earlier strokes left. The rectangle's corner ties the two spaces
 * together: it places the node and is subtracted from each vertex to find its pixel.
 */
#include "lessons/stroke_picture.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/class_db.hpp"
#include "engine/render/line_2d.hpp"
#include "engine/render/texture.hpp"

namespace game {

EG_REGISTER_CLASS(Stroke_Picture) {}

namespace {

// Coverage of the pixels of one row by the span [x0, x1) of one sub-row, added into `row`.
void add_span(float* row, int width, float x0, float x1, float weight) {
    x0 = std::max(x0, 0.0f);
    x1 = std::min(x1, static_cast<float>(width));
    if (x1 <= x0) return;
    // An x1 equal to the width would index past the row, so the last pixel is held at width - 1
    // and then gets its full share. A span from 1.25 to 3.5 adds 0.75, 1 and 0.5 times the weight
    // to pixels 1, 2 and 3.
    const int first = static_cast<int>(x0), last = std::min(width - 1, static_cast<int>(x1));
    if (first == last) {
        row[first] += (x1 - x0) * weight;
        return;
    }
    row[first] += (static_cast<float>(first + 1) - x0) * weight;
    for (int x = first + 1; x < last; ++x) row[x] += weight;
    row[last] += (x1 - static_cast<float>(last)) * weight;
}

}  // namespace

Stroke_Picture::Stroke_Picture() {
    // The position must mean the top left corner, since bake() takes pixel (0, 0) to lie at
    // area_.position.
    set_centered(false);
    // Canvas positions, like the strokes: the picture stays where they were drawn.
    set_as_top_level(true);
}

void Stroke_Picture::cover(eg::Rect2 area) {
    // At least one pixel each way, so an empty area still gets a texture.
    const int w = std::max(1, static_cast<int>(std::ceil(area.size.x)));
    const int h = std::max(1, static_cast<int>(std::ceil(area.size.y)));
    area_ = eg::Rect2(eg::Vector2(std::floor(area.position.x), std::floor(area.position.y)),
                      eg::Vector2(static_cast<float>(w), static_cast<float>(h)));
    set_position(area_.position);
    set_texture(eg::Texture2D::create(w, h));
}

void Stroke_Picture::clear() {
    const eg::Ref<eg::Texture2D>& texture = get_texture();
    if (!texture) return;
    // Alpha goes to zero too, because bake() reads it as paint already there.
    for (int y = 0; y < texture->get_height(); ++y)
        if (uint8_t* row = texture->get_row_rgba(y)) std::fill(row, row + static_cast<size_t>(texture->get_width()) * 4, uint8_t{0});
    texture->mark_dirty();
}

void Stroke_Picture::bake(const eg::Line2D& line) {
    const eg::Ref<eg::Texture2D>& texture = get_texture();
    if (!texture) return;
    const eg::PolylineMesh& mesh = line.get_mesh();
    if (mesh.indices.empty()) return;
    const int W = texture->get_width(), H = texture->get_height();
    // The stroke's box in the picture, clipped to it.
    float min_x = 1e30f, min_y = 1e30f, max_x = -1e30f, max_y = -1e30f;
    for (eg::Vector2 v : mesh.vertices) {
        min_x = std::min(min_x, v.x), min_y = std::min(min_y, v.y);
        max_x = std::max(max_x, v.x), max_y = std::max(max_y, v.y);
    }
    // Clamping both ends leaves an empty box for a stroke wholly outside the picture. With the
    // area at 0, x from 12.3 to 20.4 gives columns 12 up to, but not including, 22.
    const int bx0 = std::clamp(static_cast<int>(std::floor(min_x - area_.position.x)), 0, W);
    const int by0 = std::clamp(static_cast<int>(std::floor(min_y - area_.position.y)), 0, H);
    const int bx1 = std::clamp(static_cast<int>(std::ceil(max_x - area_.position.x)) + 1, 0, W);
    const int by1 = std::clamp(static_cast<int>(std::ceil(max_y - area_.position.y)) + 1, 0, H);
    if (bx1 <= bx0 || by1 <= by0) return;
    const int bw = bx1 - bx0, bh = by1 - by0;
    // Coverage of the stroke's box, summed over its triangles: neighbours that share an edge
    // add up to a whole pixel, overlaps (joints, caps) are capped at one below.
    std::vector<float> coverage(static_cast<size_t>(bw) * static_cast<size_t>(bh), 0.0f);
    const eg::Vector2 origin(area_.position.x + static_cast<float>(bx0), area_.position.y + static_cast<float>(by0));
    constexpr float weight = 1.0f / SUBROWS;
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        eg::Vector2 p[3];
        for (int k = 0; k < 3; ++k) p[k] = mesh.vertices[static_cast<size_t>(mesh.indices[t + static_cast<size_t>(k)])] - origin;
        // From top to bottom, so that p[1] is where the short side changes edge.
        std::sort(p, p + 3, [](eg::Vector2 a, eg::Vector2 b) { return a.y < b.y; });
        if (p[2].y - p[0].y <= 0.0f) continue;
        const int s0 = std::max(0, static_cast<int>(std::floor(p[0].y * SUBROWS)));
        const int s1 = std::min(bh * SUBROWS - 1, static_cast<int>(std::ceil(p[2].y * SUBROWS)));
        for (int s = s0; s <= s1; ++s) {
            const float y = (static_cast<float>(s) + 0.5f) / SUBROWS;
            // The top counts and the bottom does not, so a sample line exactly on a border between
            // two stacked triangles is added once.
            if (y < p[0].y || y >= p[2].y) continue;
            // The long edge p0-p2 and the short edge on this side of p1.
            const float xa = p[0].x + (p[2].x - p[0].x) * (y - p[0].y) / (p[2].y - p[0].y);
            const eg::Vector2 a = y < p[1].y ? p[0] : p[1];
            const eg::Vector2 b = y < p[1].y ? p[1] : p[2];
            if (b.y - a.y <= 0.0f) continue;
            const float xb = a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y);
            float* row = coverage.data() + static_cast<size_t>(s / SUBROWS) * static_cast<size_t>(bw);
            add_span(row, bw, std::min(xa, xb), std::max(xa, xb), weight);
        }
    }
    // Laid over what is there in the stroke's colour.
    const eg::Color c = line.get_default_color();
    const float cr = c.r * 255.0f, cg = c.g * 255.0f, cb = c.b * 255.0f;
    for (int y = 0; y < bh; ++y) {
        uint8_t* row = texture->get_row_rgba(by0 + y);
        if (!row) continue;
        const float* cov = coverage.data() + static_cast<size_t>(y) * static_cast<size_t>(bw);
        for (int x = 0; x < bw; ++x) {
            // Opacity is applied after the cap, so a half-transparent stroke stays at 0.5 where
            // its own joints overlap; a second stroke baked over it builds up to 0.75.
            const float a = std::min(1.0f, cov[x]) * c.a;
            if (a <= 0.0f) continue;
            uint8_t* px = row + static_cast<size_t>(bx0 + x) * 4;
            const float da = px[3] / 255.0f;
            // Colours are stored unmultiplied by alpha, hence the division by `out`, which is at
            // least `a` and so above zero. Red 255 at a = 0.5 over opaque black gives out = 1 and
            // red 128.
            const float out = a + da * (1.0f - a);
            const float keep = da * (1.0f - a);
            px[0] = static_cast<uint8_t>(std::lround((cr * a + px[0] * keep) / out));
            px[1] = static_cast<uint8_t>(std::lround((cg * a + px[1] * keep) / out));
            px[2] = static_cast<uint8_t>(std::lround((cb * a + px[2] * keep) / out));
            px[3] = static_cast<uint8_t>(std::lround(out * 255.0f));
        }
    }
    texture->mark_dirty(bx0, by0, bw, bh);
}

}  // namespace game
