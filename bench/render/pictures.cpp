// Packaged pictures: what loading costs now (the header only), what the first use costs (the
// decode, then the upload to a software renderer), and what reading the file costs, which is
// all that keeping the file's bytes in memory would save on a later decode.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/scene_tree.hpp"
#include "engine/render/node_2d.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/texture.hpp"

namespace {

using namespace eg;

const char* const PICTURES[] = {
    "assets/UI/Splash/splash_learn.png",              // 640x640, a boot panel
    "assets/UI/Main_Menu/credits_panel.png",          // 720x1120
    "assets/World/garden_tiles.png",                  // 512x1280, the tile atlas
    "assets/UI/Characters_Selection/fire_ui_0.png",   // 256x256, a menu frame
};

std::string full_path(int index) {
    return std::string(EG_RES_DIR) + "/" + PICTURES[index];
}

bool packaged(benchmark::State& state) {
    if (std::filesystem::exists(full_path(static_cast<int>(state.range(0))))) return true;
    state.SkipWithError("the picture is not packaged (build the resources)");
    return false;
}

void BM_PictureLoadHeaderOnly(benchmark::State& state) {
    if (!packaged(state)) return;
    const std::string path = full_path(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(Texture2D::load_from_file(path, "picture"));
    state.SetLabel(PICTURES[state.range(0)]);
}
BENCHMARK(BM_PictureLoadHeaderOnly)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

void BM_PictureDecode(benchmark::State& state) {
    if (!packaged(state)) return;
    const std::string path = full_path(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Ref<Texture2D> texture = Texture2D::load_from_file(path, "picture");
        benchmark::DoNotOptimize(texture->get_pixel(0, 0));  // the first read decodes
    }
    state.SetLabel(PICTURES[state.range(0)]);
}
BENCHMARK(BM_PictureDecode)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// Draws its picture over the whole frame.
class Picture : public Node2D {
public:
    Ref<Texture2D> texture;
    void _draw(CanvasDrawer& d) override { d.draw_texture_rect(texture, Rect2(0, 0, 375, 812)); }
};

// Load, decode, upload, let the pixels go, draw: the first frame that shows a picture.
void BM_PictureFirstDraw(benchmark::State& state) {
    if (!packaged(state)) return;
    const std::string path = full_path(static_cast<int>(state.range(0)));
    auto renderer = Renderer::create_offscreen(Vector2i(375, 812));
    SceneTree tree;
    renderer->attach(tree);
    tree.set_current_scene(std::make_unique<Node>());
    auto& picture = tree.get_current_scene()->add_new_child<Picture>("picture");
    for (auto _ : state) {
        picture.texture = Texture2D::load_from_file(path, "picture");
        renderer->draw_frame(tree);
    }
    state.counters["bytes_in_memory_after"] = static_cast<double>(picture.texture->get_memory_bytes());
    state.SetLabel(PICTURES[state.range(0)]);
    renderer->detach(tree);
}
BENCHMARK(BM_PictureFirstDraw)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// What a decode from kept bytes would skip: reading the file (from the page cache).
void BM_PictureFileRead(benchmark::State& state) {
    if (!packaged(state)) return;
    const std::string path = full_path(static_cast<int>(state.range(0)));
    const auto size = static_cast<size_t>(std::filesystem::file_size(path));
    std::vector<char> bytes(size);
    for (auto _ : state) {
        std::ifstream in(path, std::ios::binary);
        in.read(bytes.data(), static_cast<std::streamsize>(size));
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["file_bytes"] = static_cast<double>(size);
    state.SetLabel(PICTURES[state.range(0)]);
}
BENCHMARK(BM_PictureFileRead)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace
