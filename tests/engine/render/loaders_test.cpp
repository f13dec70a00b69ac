/*
 * Loads pictures, scenes, animation lists, fonts and tile layouts through a resource loader rooted
 * in a temporary folder, and checks both what comes back and what is logged. Tests put the files
 * they need under that root and load them by relative path. A log sink gathers error lines in
 * `errors`, which lets a test require that a failure is told once and names its path. A picture
 * that cannot be loaded comes back as a placeholder, while the other kinds tried here come back
 * null.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../storage/temp_dir.hpp"
#include "engine/core/class_db.hpp"
#include "engine/core/core_classes.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/render/canvas_renderer.hpp"
#include "engine/render/font.hpp"
#include "engine/render/render_loaders.hpp"
#include "engine/render/render_types.hpp"
#include "engine/render/sprite_2d.hpp"
#include "engine/render/sprite_frames.hpp"
#include "engine/render/tile_map.hpp"
#include "engine/render/viewport.hpp"
#include "engine/scene/packed_scene.hpp"
#include "engine/scene/resource_loader.hpp"
#include "render_test_support.hpp"

namespace eg {
namespace {

namespace fs = std::filesystem;

// A resource root in a temporary folder, filled by each test.
class LoadersTest : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse: `root` copies its path from
    // `scratch`, and the loader and sink are gone before the folder object is.
    test::TempDir scratch{"eg-render-loaders"};
    fs::path root = scratch.path();
    std::unique_ptr<ResourceLoader> loader;
    std::vector<std::string> errors;
    std::unique_ptr<ScopedLogSink> sink;

    void SetUp() override {
        // An empty path would turn `root / "assets"` into a folder relative to the working
        // directory. A failure here skips the test body, but TearDown still runs, with `sink`
        // still null.
        ASSERT_FALSE(scratch.path().empty());
        fs::create_directories(root / "assets");
        loader = std::make_unique<ResourceLoader>(root.string());
        register_render_loaders(*loader);
        sink = std::make_unique<ScopedLogSink>([this](LogLevel level, std::string_view line) {
            // Lower levels are dropped, so the exact counts in the tests are of errors alone.
            if (level == LogLevel::Error) errors.emplace_back(line);
        });
    }
    void TearDown() override {
        // The sink's lambda appends to `errors`, so it must end while that list is still alive.
        sink.reset();
    }
    void write(const std::string& path, const std::string& text) {
        fs::create_directories((root / path).parent_path());
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before a test loads it.
        std::ofstream(root / path, std::ios::binary) << text;
    }
    // The assertion returns from this helper only: a failed write is recorded, but the calling
    // test carries on.
    void write_png(const std::string& path, int w, int h, Color color) {
        fs::create_directories((root / path).parent_path());
        auto tex = Texture2D::create(w, h, color);
        ASSERT_TRUE(test::write_png_file(*tex, (root / path).string()));
    }
};

TEST_F(LoadersTest, PictureLoadsWithItsSizeAndPixels) {
    write_png("assets/a.png", 12, 7, Color(1, 0, 0));
    Ref<Texture2D> tex = loader->load_as<Texture2D>("assets/a.png");
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->get_size(), Vector2(12, 7));
    EXPECT_EQ(tex->get_pixel(3, 3), Color(1, 0, 0));
    EXPECT_EQ(loader->load_as<Texture2D>("assets/a.png"), tex);  // shared
    EXPECT_TRUE(errors.empty());
}

// Covers two routes to the placeholder: a file that exists but holds no picture, through the
// loader, and a file that is absent, through load_texture_or_placeholder. Clearing `errors` in
// between makes the second count stand alone.
TEST_F(LoadersTest, BrokenOrMissingPictureGivesOneErrorAndAPlaceholder) {
    write("assets/broken.png", "not a picture at all");
    Ref<Texture2D> broken = loader->load_as<Texture2D>("assets/broken.png");
    ASSERT_TRUE(broken);
    EXPECT_TRUE(broken->is_placeholder());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("assets/broken.png"), std::string::npos);

    errors.clear();
    Ref<Texture2D> missing = load_texture_or_placeholder(*loader, "assets/missing.png");
    ASSERT_TRUE(missing);
    EXPECT_TRUE(missing->is_placeholder());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("assets/missing.png"), std::string::npos);
}

// The fixture's sprite names a picture that is not packaged: the scene still loads, with one
// error line naming the picture, and the sprite shows the checker.
TEST_F(LoadersTest, SceneWithAMissingPictureLoadsWithThePlaceholder) {
    register_core_classes(ClassDB::singleton());
    register_render_types(ClassDB::singleton());
    // This second loader has its own root, so it needs the render loaders registered again. Its
    // errors still reach the fixture's sink.
    ResourceLoader fixtures(std::string(EG_FIXTURES_DIR) + "/render");
    register_render_loaders(fixtures);
    Ref<PackedScene> scene = fixtures.load_as<PackedScene>("missing_picture.scene");
    ASSERT_TRUE(scene) << (errors.empty() ? "" : errors[0]);
    std::unique_ptr<Node> root = scene->instantiate();
    ASSERT_TRUE(root);
    auto* sprite = root->get_node_as<Sprite2D>("picture");
    ASSERT_TRUE(sprite);
    ASSERT_TRUE(sprite->get_texture());
    EXPECT_TRUE(sprite->get_texture()->is_placeholder());
    EXPECT_EQ(sprite->get_texture()->get_path(), "assets/UI/no_such_picture.png");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("assets/UI/no_such_picture.png"), std::string::npos) << errors[0];

    // Shared afterwards, without another line.
    EXPECT_EQ(fixtures.load("assets/UI/no_such_picture.png"), sprite->get_texture());
    EXPECT_EQ(errors.size(), 1u);
}

// None of these files exist, so the path alone decides between null and a placeholder.
TEST_F(LoadersTest, OnlyPicturesFallBack) {
    for (const char* path : {"assets/none.ttf", "assets/none.sprites", "Scenes/none.scene"}) {
        errors.clear();
        EXPECT_EQ(loader->load(path), nullptr) << path;
        EXPECT_EQ(errors.size(), 1u) << path;
    }
    EXPECT_TRUE(loader->load_as<Texture2D>("assets/none.jpg")->is_placeholder());
}

// Both idle pictures are written but gone.png is not, so the single error belongs to "flying". The
// missing frame keeps its place, which leaves that animation with a count of 1.
TEST_F(LoadersTest, SpriteFramesFromTheAnimationsFile) {
    write_png("assets/Dove/idle_0.png", 8, 8, Color(1, 1, 1));
    write_png("assets/Dove/idle_1.png", 8, 8, Color(1, 1, 1));
    write("assets/Dove/animations.json", R"({"animations": {
        "idle": {"fps": 6, "loop": true, "frames": ["assets/Dove/idle_0.png", "assets/Dove/idle_1.png"]},
        "flying": {"fps": 10, "loop": false, "frames": ["assets/Dove/gone.png"]}}, "scale": 0.25})");
    Ref<SpriteFrames> frames = loader->load_as<SpriteFrames>("assets/Dove/animations.json");
    ASSERT_TRUE(frames);
    EXPECT_EQ(frames->get_frame_count("idle"), 2);
    EXPECT_EQ(frames->get_animation_speed("idle"), 6.0);
    EXPECT_FALSE(frames->get_animation_loop("flying"));
    EXPECT_FLOAT_EQ(frames->get_scale_hint(), 0.25f);
    ASSERT_EQ(frames->get_frame_count("flying"), 1);
    EXPECT_TRUE(frames->get_frame_texture("flying", 0)->is_placeholder());  // missing frame
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(LoadersTest, FontLoadsFromTtf) {
    const std::string andika = "/usr/share/fonts/truetype/andika/Andika-Regular.ttf";
    if (!fs::exists(andika)) GTEST_SKIP() << "Andika is not installed";
    // The loader resolves paths against `root`, so the font is copied in; copy_file does not
    // create the folder itself.
    fs::create_directories(root / "assets/Fonts");
    fs::copy_file(andika, root / "assets/Fonts/Andika-Regular.ttf");
    Ref<Font> font = loader->load_as<Font>("assets/Fonts/Andika-Regular.ttf");
    ASSERT_TRUE(font);
    EXPECT_GT(font->get_height(20), 10.0f);
}

// A 4 x 3 garden on a 2-tile atlas: tile 0 grass, tile 1 a solid hedge.
constexpr const char* LAYOUT = R"({"format": 1, "tile_size": 4, "cell_size": 2, "atlas": "assets/tiles.png",
    "atlas_columns": 2, "origin": [-4, -2], "width": 4, "height": 3,
    "start_points": {"agent": [1, 1], "dove": [0, 0]},
    "tiles": [{"id": 0, "name": "grass", "solid": false}, {"id": 1, "name": "hedge", "solid": true}],
    "layers": [{"name": "ground", "cells": [[0, 0, 0, 0], [0, 0, 0, 0], [0, 0, 0, 0]]},
               {"name": "decoration", "cells": [[1, -1, -1, -1], [-1, -1, -1, -1], [-1, -1, -1, 1]]}]})";

// Expected values follow from LAYOUT: the scale is 2 / 4 = 0.5, and the origin (-4, -2) divided by
// the cell size 2 gives the first map cell, (-2, -1).
TEST_F(LoadersTest, GardenLayoutBuildsTheTileMap) {
    write_png("assets/tiles.png", 8, 4, Color(0, 1, 0));
    write("assets/garden_layout.json", LAYOUT);
    Ref<TileLayout> layout = loader->load_as<TileLayout>("assets/garden_layout.json");
    ASSERT_TRUE(layout);
    TileMap map;
    map.set_layout(layout);
    EXPECT_EQ(map.get_layers_count(), 2);
    EXPECT_EQ(map.get_scale(), Vector2(0.5f, 0.5f));  // cell_size / tile_size
    // Layout cell (0, 0) sits at the origin: map cell (-2, -1).
    EXPECT_EQ(map.get_cell(1, Vector2i(-2, -1)), 1);
    // The ground here is grass; the hedge in the decoration layer is enough to make the cell
    // solid.
    EXPECT_TRUE(map.is_cell_solid(Vector2i(-2, -1)));
    // The other hedge is at layout cell (3, 2), which is map cell (-2 + 3, -1 + 2).
    EXPECT_TRUE(map.is_cell_solid(Vector2i(1, 1)));
    EXPECT_FALSE(map.is_cell_solid(Vector2i(-1, -1)));
    EXPECT_EQ(map.get_solid_cells().size(), 2u);
    EXPECT_EQ(map.get_used_rect(), Rect2(-2, -1, 4, 3));
    // The world position of layout cell (0, 0)'s corner is the origin.
    EXPECT_EQ(map.to_global(Vector2(-8, -4)), Vector2(-4, -2));
    // Local units are unscaled, 4 to a tile: -0.5 / 4 must round down to -1, where cutting off the
    // fraction would give 0.
    EXPECT_EQ(map.local_to_map(Vector2(-0.5f, 0.5f)), Vector2i(-1, 0));
    // The result is the middle of the tile, not its corner.
    EXPECT_EQ(map.map_to_local(Vector2i(0, 0)), Vector2(2, 2));
    EXPECT_TRUE(errors.empty());
}

// The atlas would be 8 wide with its two columns of 4, but the placeholder measures one tile.
TEST_F(LoadersTest, GardenWithoutItsAtlasShowsACheckerPerTile) {
    write("assets/garden_layout.json", LAYOUT);  // no assets/tiles.png
    Ref<TileLayout> layout = loader->load_as<TileLayout>("assets/garden_layout.json");
    ASSERT_TRUE(layout);
    const Ref<Texture2D>& atlas = layout->tile_set->get_texture();
    EXPECT_TRUE(atlas->is_placeholder());
    EXPECT_EQ(atlas->get_width(), 4);  // the tile size
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("assets/tiles.png"), std::string::npos);
}

// Fills 10,000 cells of 10 units and shows a 50 x 30 screen. The exact count is left open between
// 15 and 24, so a partly covered row and column at the edges may be drawn too.
TEST_F(LoadersTest, OnlyCellsOnTheScreenAreDrawn) {
    TileMap map;
    auto set = std::make_shared<TileSet>();
    set->set_tile_size(10);
    set->set_texture(Texture2D::create(20, 10));
    map.set_tile_set(set);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) map.set_cell(0, Vector2i(x, y), 0);
    // Hides the fixture's log sink of the same name within this test.
    test::RecordingSink sink;
    CanvasDrawer drawer(sink, Transform2D(), Color());
    drawer.set_screen_rect(Rect2(0, 0, 50, 30));
    map._draw(drawer);
    EXPECT_LE(map.get_drawn_cell_count(), 6 * 4);  // 5 x 3 cells, plus the edges
    EXPECT_GE(map.get_drawn_cell_count(), 5 * 3);
}

// The second row has two cells where the width says four. More than one error line is allowed, but
// the first must name the file.
TEST_F(LoadersTest, MalformedLayoutIsRefusedNamingThePath) {
    write("assets/bad_layout.json", R"({"tile_size": 4, "atlas": "assets/tiles.png", "width": 4, "height": 2,
        "layers": [{"name": "ground", "cells": [[0, 0, 0, 0], [0, 0]]}]})");
    EXPECT_EQ(loader->load("assets/bad_layout.json"), nullptr);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("assets/bad_layout.json"), std::string::npos);
}

}  // namespace
}  // namespace eg
