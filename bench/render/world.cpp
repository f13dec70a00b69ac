// A headless frame of the garden world at 375x812: a ground layer and a sparse decoration
// layer of 64-pixel tiles (16 world units each) filling the screen at the agent camera's zoom
// for that height, (812 / 95) / 2.2, with the agent's sprite on top.
#include <benchmark/benchmark.h>

#include "engine/core/scene_tree.hpp"
#include "engine/render/camera_2d.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_2d.hpp"
#include "engine/render/tile_map.hpp"

namespace {

using namespace eg;

// An 8 x 4 atlas of 64-pixel tiles, each a different opaque colour with a darker border.
Ref<Texture2D> tile_atlas() {
    auto atlas = Texture2D::create(512, 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 512; ++x) {
            const int tile = (y / 64) * 8 + x / 64;
            const bool border = x % 64 < 2 || y % 64 < 2;
            const float shade = border ? 0.6f : 1.0f;
            atlas->set_pixel(x, y, Color(shade * static_cast<float>(tile % 4) / 3.0f, shade * 0.7f, shade * static_cast<float>(tile / 4) / 8.0f, 1));
        }
    return atlas;
}

void BM_WorldFrame_SoftwareRenderer(benchmark::State& state) {
    auto renderer = Renderer::create_offscreen(Vector2i(375, 812));
    SceneTree tree;
    renderer->attach(tree);
    tree.set_current_scene(std::make_unique<Node>());
    Node& world = *tree.get_current_scene();

    auto set = std::make_shared<TileSet>();
    set->set_tile_size(64);
    set->set_columns(8);
    set->set_texture(tile_atlas());
    auto& map = world.add_new_child<TileMap>("Tiles");
    map.set_tile_set(set);
    map.set_scale(Vector2(0.25f, 0.25f));
    const int decoration = map.add_layer("decoration");
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 60; ++x) {
            map.set_cell(0, Vector2i(x, y), (x * 7 + y * 3) % 16);
            if ((x * 5 + y * 11) % 9 == 0) map.set_cell(decoration, Vector2i(x, y), 16 + (x + y) % 16);
        }

    auto& agent = world.add_new_child<Sprite2D>("Agent");
    agent.set_texture(Texture2D::create(48, 64, Color(1, 0.5f, 0.2f, 1)));
    agent.set_scale(Vector2(0.3f, 0.3f));
    agent.set_position(Vector2(272, 536));
    auto& camera = agent.add_new_child<Camera2D>("Camera");
    const float zoom = (812.0f / 95.0f) / 2.2f;
    camera.set_zoom(Vector2(zoom, zoom));
    camera.make_current();

    renderer->draw_frame(tree);  // textures uploaded
    for (auto _ : state) {
        renderer->draw_frame(tree);
        benchmark::ClobberMemory();
    }
    state.counters["tiles"] = map.get_drawn_cell_count();
    state.counters["draw_calls"] = renderer->get_stats().draw_calls;
    state.counters["copies"] = renderer->get_stats().copies;
    renderer->detach(tree);
}
BENCHMARK(BM_WorldFrame_SoftwareRenderer)->Unit(benchmark::kMillisecond);

}  // namespace
