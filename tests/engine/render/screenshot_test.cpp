/*
 * Draws small scenes into a 100 by 80 offscreen frame and compares single pixels with colours
 * worked out by hand. The fixture attaches the renderer to a tree with an empty root and clears to
 * opaque black; a test then adds nodes, calls draw_frame and only after that capture, since the
 * capture holds what was last drawn. Comparisons allow a few levels of difference for rounding and
 * blending. One test also sends the frame through a PNG file and back.
 */
#include <unistd.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "engine/core/scene_tree.hpp"
#include "engine/render/camera_2d.hpp"
#include "engine/render/canvas_layer.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/tile_map.hpp"
#include "render_test_support.hpp"

namespace eg {
namespace {

using test::ColorBox;
using test::color_text;
using test::near_color;

// A small scene: a red box and a half-transparent green box in the world under a camera, a
// blue box on a canvas layer, and a clipped child.
class ScreenshotTest : public ::testing::Test {
protected:
    // Declared before the tree, so the tree and its nodes are destroyed first.
    std::unique_ptr<Renderer> renderer = Renderer::create_offscreen(Vector2i(100, 80));
    SceneTree tree;
    void SetUp() override {
        ASSERT_TRUE(renderer);
        renderer->attach(tree);
        renderer->set_clear_color(Color(0, 0, 0, 1));
        tree.set_current_scene(std::make_unique<Node>());
    }
    void TearDown() override {
        // GoogleTest runs TearDown even after a fatal failure in SetUp, so the renderer can still
        // be null here.
        if (renderer) renderer->detach(tree);
    }
    Node& scene() { return *tree.get_current_scene(); }
    Color pixel(const Ref<Texture2D>& frame, int x, int y) { return frame->get_pixel(x, y); }
};

TEST_F(ScreenshotTest, PixelsShowTheSceneThroughCameraAndLayer) {
    auto& red = scene().add_new_child<ColorBox>("red", Rect2(0, 0, 20, 20), Color(1, 0, 0));
    red.set_position(Vector2(110, 110));
    // Added after red, so it blends over it. With the camera below, red covers screen 10 to 30 on
    // both axes and green 20 to 40, which leaves 20 to 30 as the overlap.
    auto& green = scene().add_new_child<ColorBox>("green", Rect2(0, 0, 20, 20), Color(0, 1, 0));
    green.set_position(Vector2(120, 120));
    green.set_modulate(Color(1, 1, 1, 0.5f));
    auto& cam = scene().add_new_child<Camera2D>("cam");
    // The camera centres its position: (150, 140) less half the frame, (50, 40), gives (100, 100).
    cam.set_position(Vector2(150, 140));  // world (100, 100) lands on the screen's top-left
    auto& layer = scene().add_new_child<CanvasLayer>("hud");
    layer.add_new_child<ColorBox>("blue", Rect2(90, 0, 10, 10), Color(0, 0, 1));

    renderer->draw_frame(tree);
    Ref<Texture2D> frame = renderer->capture();
    ASSERT_TRUE(frame);
    ASSERT_EQ(frame->get_width(), 100);
    const struct {
        int x, y;
        Color expected;
    } cases[] = {
        {15, 15, Color(1, 0, 0)},           // red only
        {25, 25, Color(0.5f, 0.5f, 0)},     // green at half over red
        {35, 35, Color(0, 0.5f, 0)},        // green at half over black
        {95, 5, Color(0, 0, 1)},            // the layer ignores the camera
        {5, 5, Color(0, 0, 0)},             // background
    };
    for (const auto& c : cases) {
        Color got = pixel(frame, c.x, c.y);
        EXPECT_TRUE(near_color(got, c.expected, 4.0f / 255)) << c.x << "," << c.y << " got " << color_text(got);
    }
    // The four are the three boxes and the camera; the canvas layer and the plain root node add
    // none.
    EXPECT_EQ(renderer->get_stats().items_drawn, 4);  // the camera is an item too
    EXPECT_EQ(renderer->get_stats().fills, 2);       // the opaque boxes
    EXPECT_EQ(renderer->get_stats().draw_calls, 1);  // the half-transparent one
}

TEST_F(ScreenshotTest, SavedPngHoldsTheSamePixels) {
    scene().add_new_child<ColorBox>("box", Rect2(10, 10, 30, 30), Color(1, 0.5f, 0));
    renderer->draw_frame(tree);
    // The process id keeps test runs going on at the same time from writing over each other's
    // file.
    const std::string path = (std::filesystem::temp_directory_path() / ("eg_render_shot_" + std::to_string(::getpid()) + ".png")).string();
    ASSERT_TRUE(renderer->save_png(path));
    auto tex = Texture2D::load_from_file(path, "shot.png");
    ASSERT_TRUE(tex);
    ASSERT_TRUE(tex->get_surface());  // decoded before the file goes
    std::remove(path.c_str());
    EXPECT_EQ(tex->get_width(), 100);
    EXPECT_EQ(tex->get_height(), 80);
    EXPECT_TRUE(near_color(tex->get_pixel(20, 20), Color(1, 0.5f, 0), 2.0f / 255));
    // Outside the box, which ends at 40. The comparison includes alpha, so the file must also keep
    // the background opaque.
    EXPECT_TRUE(near_color(tex->get_pixel(50, 50), Color(0, 0, 0), 2.0f / 255));

    EXPECT_FALSE(renderer->save_png("/nonexistent-dir/shot.png"));
}

// Clips its children to its own rect, as a scroll container does.
class ClipBox : public ColorBox {
public:
    using ColorBox::ColorBox;
    // In local coordinates like the box itself, so the clip moves with the node.
    std::optional<Rect2> get_children_clip_rect() const override { return rect; }
};

TEST_F(ScreenshotTest, ChildrenClipRectHidesWhatLiesOutside) {
    // Fully transparent, so the white seen below can come only from the child. At position (10,
    // 10) the clip ends at screen x 50, while the child would reach 90.
    auto& clip = scene().add_new_child<ClipBox>("clip", Rect2(0, 0, 40, 40), Color(0, 0, 0, 0));
    clip.set_position(Vector2(10, 10));
    clip.add_new_child<ColorBox>("content", Rect2(0, 0, 80, 20), Color(1, 1, 1));
    renderer->draw_frame(tree);
    Ref<Texture2D> frame = renderer->capture();
    ASSERT_TRUE(frame);
    EXPECT_TRUE(near_color(pixel(frame, 45, 15), Color(1, 1, 1)));
    EXPECT_TRUE(near_color(pixel(frame, 55, 15), Color(0, 0, 0)));  // past the clip
}

TEST_F(ScreenshotTest, TextureDrawsWithItsPixelsAndPlaceholderIsAChecker) {
    auto tex = Texture2D::create(4, 4, Color(0, 0, 1));
    tex->set_pixel(0, 0, Color(1, 1, 0));
    // Each texel becomes a block of 10 by 10 pixels, so (5, 5) lies in texel (0, 0) and (30, 30)
    // in texel (3, 3). Smooth filtering would mix blue into the yellow block.
    tex->set_filter(TextureFilter::Nearest);
    class Pic : public Node2D {
    public:
        Ref<Texture2D> t;
        void _draw(CanvasDrawer& d) override { d.draw_texture_rect(t, Rect2(0, 0, 40, 40)); }
    };
    auto& pic = scene().add_new_child<Pic>("pic");
    pic.t = tex;
    renderer->draw_frame(tree);
    Ref<Texture2D> frame = renderer->capture();
    EXPECT_TRUE(near_color(pixel(frame, 5, 5), Color(1, 1, 0)));
    EXPECT_TRUE(near_color(pixel(frame, 30, 30), Color(0, 0, 1)));

    auto checker = Texture2D::create_placeholder(16);
    ASSERT_TRUE(checker);
    EXPECT_TRUE(checker->is_placeholder());
    // Half the picture's width apart, these two pixels must fall on squares of different colour.
    EXPECT_NE(checker->get_pixel(0, 0), checker->get_pixel(8, 0));
}

TEST_F(ScreenshotTest, StyleBoxRoundsItsCornersAndDrawsItsBorder) {
    class Panel : public Node2D {
    public:
        void _draw(CanvasDrawer& d) override {
            StyleBoxFlat box;
            box.bg_color = Color(1, 1, 1);
            box.border_color = Color(1, 0, 0);
            box.set_border_width_all(4);
            box.set_corner_radius_all(20);
            d.draw_style_box(box, Rect2(10, 10, 80, 60));
        }
    };
    scene().add_new_child<Panel>("panel");
    renderer->draw_frame(tree);
    Ref<Texture2D> frame = renderer->capture();
    // The box spans x 10 to 90 and y 10 to 70, with a border 4 pixels wide inside it. The top-left
    // corner is an arc of radius 20 around (30, 30); pixel (11, 11) is about 26 away from that
    // centre and so stays background.
    const struct {
        int x, y;
        Color expected;
    } cases[] = {
        {11, 11, Color(0, 0, 0)},  // cut off by the rounded corner
        {50, 40, Color(1, 1, 1)},  // fill
        {50, 12, Color(1, 0, 0)},  // top border
        {12, 40, Color(1, 0, 0)},  // left border
        {50, 75, Color(0, 0, 0)},  // outside
    };
    for (const auto& c : cases) {
        Color got = pixel(frame, c.x, c.y);
        EXPECT_TRUE(near_color(got, c.expected, 4.0f / 255)) << c.x << "," << c.y << " got " << color_text(got);
    }
}

TEST_F(ScreenshotTest, ScaledTileMapShowsNoSeamsBetweenTiles) {
    auto set = std::make_shared<TileSet>();
    set->set_tile_size(16);
    set->set_columns(2);
    // Two tiles of 16 pixels side by side, both plain green: whichever tile a cell shows, a pixel
    // that isn't green is a gap.
    auto atlas = Texture2D::create(32, 16, Color(0, 1, 0));
    set->set_texture(atlas);
    auto& map = scene().add_new_child<TileMap>("tiles");
    map.set_tile_set(set);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) map.set_cell(0, Vector2i(x, y), (x + y) % 2);
    // A cell is 16 * 0.37 = 5.92 pixels wide, so the second column starts at 0.3 + 5.92 = 6.22.
    // The 20 cells reach past 118 pixels and cover the frame to its right and bottom edges.
    map.set_scale(Vector2(0.37f, 0.37f));  // cell edges fall between pixels
    map.set_position(Vector2(0.3f, 0.6f));
    renderer->draw_frame(tree);
    Ref<Texture2D> frame = renderer->capture();
    int background = 0;
    // Starts at 2 to skip the map's own outer edge, which covers its first pixels only in part.
    for (int y = 2; y < 80; ++y)
        for (int x = 2; x < 100; ++x)
            if (frame->get_pixel(x, y).g < 0.5f) ++background;
    EXPECT_EQ(background, 0);
    // About 17 by 14 cells overlap the frame, well over the limit.
    EXPECT_GT(map.get_drawn_cell_count(), 100);
}

}  // namespace
}  // namespace eg
