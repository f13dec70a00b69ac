// A headless frame at 375x812: 300 sprites and 150 one-line labels (draw_string), through
// the whole renderer (software rasteriser included) and through the canvas pass alone.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/scene_tree.hpp"
#include "engine/render/canvas_drawer.hpp"
#include "engine/render/canvas_renderer.hpp"
#include "engine/render/font.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_2d.hpp"

namespace {

using namespace eg;

// Builds one fixed scene of sprites and labels and times drawing it in two ways. Scene fills the
// tree, and Label draws its text from _draw() when the tree is walked. One benchmark sends the
// scene through an offscreen renderer, while the other calls draw_canvas() with a NullSink, so no
// pixels are filled. Both draw once before their loop, which leaves first-use work out of the
// time.
class Label : public Node2D {
public:
    Ref<Font> font;
    std::string text;
    void _draw(CanvasDrawer& d) override { d.draw_string(font, Vector2(0, 16), text, 16, Color(0, 0, 0)); }
};

// Counts triangles and throws them away: the cost of walking, ordering and building geometry.
class NullSink : public DrawSink {
public:
    int64_t triangles = 0;
    // m is the number of indices, three to a triangle.
    void add_triangles(const Ref<Texture2D>&, TextureFilter, const Vertex*, int, const int*, int m) override { triangles += m / 3; }
    void set_clip(const std::optional<Rect2>&) override {}
};

struct Scene {
    SceneTree tree;
    Ref<Font> font = Font::load_from_file("/usr/share/fonts/truetype/andika/Andika-Regular.ttf");

    explicit Scene(Renderer* renderer, bool rotated = true) {
        // The canvas-only run passes null, as it needs no renderer.
        if (renderer) renderer->attach(tree);
        tree.set_current_scene(std::make_unique<Node>());
        Node& root = *tree.get_current_scene();
        Ref<Texture2D> pictures[4];
        for (int i = 0; i < 4; ++i) pictures[i] = Texture2D::create(32, 32, Color(0.2f * i, 0.5f, 1.0f - 0.2f * i, 1));
        for (int i = 0; i < 300; ++i) {
            auto& s = root.add_new_child<Sprite2D>("sprite_" + std::to_string(i));
            // Cycling through four textures means that consecutive sprites never share one.
            s.set_texture(pictures[i % 4]);
            // The steps scatter the sprites over the 375 x 812 view in the same places each run:
            // sprite 20 lands at (740 % 375, 1060 % 812) = (365, 248).
            s.set_position(Vector2(static_cast<float>((i * 37) % 375), static_cast<float>((i * 53) % 812)));
            if (rotated) s.set_rotation(0.01f * static_cast<float>(i));
        }
        for (int i = 0; i < 150; ++i) {
            auto& l = root.add_new_child<Label>("label_" + std::to_string(i));
            l.font = font;
            l.text = "Label number " + std::to_string(i);
            l.set_position(Vector2(static_cast<float>((i * 71) % 300), static_cast<float>((i * 29) % 800)));
        }
    }
};

void BM_HeadlessFrame_SoftwareRenderer(benchmark::State& state) {
    auto renderer = Renderer::create_offscreen(Vector2i(375, 812));
    // Argument 0 keeps the sprites upright; 1 turns each by 0.01 radians more than the one before,
    // up to 2.99.
    Scene scene(renderer.get(), state.range(0) != 0);
    renderer->draw_frame(scene.tree);  // glyphs into the atlas, textures uploaded
    for (auto _ : state) {
        renderer->draw_frame(scene.tree);
        benchmark::ClobberMemory();
    }
    state.counters["draw_calls"] = renderer->get_stats().draw_calls;
    state.counters["triangles"] = renderer->get_stats().triangles;
    state.counters["copies"] = renderer->get_stats().copies;
    state.counters["glyph_atlas_bytes"] = static_cast<double>(scene.font->get_glyph_cache_bytes());
    // Detached while both are alive: scene was declared after renderer, so it is destroyed first.
    renderer->detach(scene.tree);
}
BENCHMARK(BM_HeadlessFrame_SoftwareRenderer)->ArgName("rotated")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_HeadlessFrame_CanvasPassOnly(benchmark::State& state) {
    Viewport viewport;
    viewport.set_size(Vector2(375, 812));
    Scene scene(nullptr);
    NullSink sink;
    draw_canvas(scene.tree.get_root(), viewport, sink);
    for (auto _ : state) {
        CanvasPassStats stats = draw_canvas(scene.tree.get_root(), viewport, sink);
        benchmark::DoNotOptimize(stats);
    }
    // 300 sprites plus 150 labels, written by hand, so it must follow any change to the counts in
    // Scene.
    state.counters["items"] = 450;
}
BENCHMARK(BM_HeadlessFrame_CanvasPassOnly)->Unit(benchmark::kMillisecond);

}  // namespace
