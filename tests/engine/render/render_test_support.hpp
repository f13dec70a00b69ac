// Helpers shared by the render tests: a sink that records draw calls, a coloured box, and
// pictures written as PNG files.
#pragma once

#include <SDL.h>
#include <png.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/canvas_drawer.hpp"
#include "engine/render/node_2d.hpp"
#include "engine/render/texture.hpp"

namespace eg::test {

// Remembers each add_triangles call: its first vertex, colour and texture.
class RecordingSink : public DrawSink {
public:
    struct Call {
        Vector2 first;
        Color color;
        bool textured = false;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
    };
    std::vector<Call> calls;
    std::optional<Rect2> clip;

    void add_triangles(const Ref<Texture2D>& texture, TextureFilter, const Vertex* v, int n, const int* idx, int m) override {
        Call c;
        c.first = n > 0 ? v[0].position : Vector2();
        c.color = n > 0 ? v[0].color : Color();
        c.textured = texture != nullptr;
        c.vertices.assign(v, v + n);
        c.indices.assign(idx, idx + m);
        calls.push_back(std::move(c));
    }
    void set_clip(const std::optional<Rect2>& r) override { clip = r; }
};

// A Node2D that fills `rect` (local) with `color`.
class ColorBox : public Node2D {
public:
    ColorBox(Rect2 r, Color c) : rect(r), color(c) {}
    Rect2 rect;
    Color color;
    void _draw(CanvasDrawer& d) override { d.draw_rect(rect, color); }
    std::optional<Rect2> get_draw_rect() const override { return rect; }
};

inline bool near_color(Color a, Color b, float tolerance = 3.0f / 255.0f) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance && std::fabs(a.b - b.b) <= tolerance &&
           std::fabs(a.a - b.a) <= tolerance;
}

inline std::string color_text(Color c) {
    return "(" + std::to_string(Color::to8(c.r)) + "," + std::to_string(Color::to8(c.g)) + "," + std::to_string(Color::to8(c.b)) +
           "," + std::to_string(Color::to8(c.a)) + ")";
}

// Writes `texture`'s pixels as a PNG file at `path`; false when it cannot.
inline bool write_png_file(const Texture2D& texture, const std::string& path) {
    SDL_Surface* s = texture.get_surface();
    if (!s) return false;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(s->w);
    image.height = static_cast<png_uint_32>(s->h);
    image.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&image, path.c_str(), 0, s->pixels, s->pitch, nullptr) != 0;
}

}  // namespace eg::test
