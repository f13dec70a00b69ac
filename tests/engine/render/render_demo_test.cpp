/*
 * Builds the demo scene for a 375 by 812 offscreen renderer and checks it through captured pixels
 * and dispatched input events. The fixture registers the loaders, attaches the renderer to the
 * tree and finds the drawing pad, whose position the tests use to aim pixel reads and presses.
 * Strokes are checked on the pad's own list, without drawing a frame. A separate test works on the
 * class registry alone and needs no renderer.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/class_db.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/input/input_event_mouse.hpp"
#include "engine/input/input_event_touch.hpp"
#include "engine/render/render_loaders.hpp"
#include "engine/render/render_types.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/resource_loader.hpp"
#include "examples/render_demo.hpp"
#include "render_test_support.hpp"

namespace eg {
namespace {

using test::color_text;
using test::near_color;

class RenderDemoTest : public ::testing::Test {
protected:
    // Declared before the loader and the tree, so it is destroyed after them and outlives the
    // scene drawn with it.
    std::unique_ptr<Renderer> renderer = Renderer::create_offscreen(Vector2i(375, 812));
    ResourceLoader loader{EG_RES_DIR};
    SceneTree tree;
    // Borrowed from the scene in the tree; stays null when neither lookup finds a pad, so the
    // tests assert it before use.
    DemoDrawPad* pad = nullptr;

    void SetUp() override {
        ASSERT_TRUE(renderer);
        // Has to come before make_render_demo, which is handed this loader to build the scene.
        register_render_loaders(loader, *renderer);
        renderer->attach(tree);
        tree.set_current_scene(make_render_demo(loader, Vector2(375, 812)));
        pad = dynamic_cast<DemoDrawPad*>(tree.get_current_scene()->find_child("draw_pad"));
        if (!pad) pad = tree.get_current_scene()->get_node_as<DemoDrawPad>("hud/draw_pad");
    }
    void TearDown() override { renderer->detach(tree); }
};

TEST_F(RenderDemoTest, DrawsTheWorldTextAndPad) {
    ASSERT_NE(pad, nullptr);
    tree.process_frame(1.0 / 60);
    renderer->draw_frame(tree);
    Ref<Texture2D> frame = renderer->capture();
    ASSERT_TRUE(frame);
    renderer->save_png((std::filesystem::path(EG_RES_DIR).parent_path() / "render_demo.png").string());  // for review

    // The sky behind the text, the grass, and the pad's light background.
    EXPECT_TRUE(near_color(frame->get_pixel(370, 300), Color(0.55f, 0.8f, 0.95f), 0.02f)) << color_text(frame->get_pixel(370, 300));
    EXPECT_TRUE(near_color(frame->get_pixel(5, 500), Color(0.45f, 0.75f, 0.35f), 0.02f)) << color_text(frame->get_pixel(5, 500));
    const Vector2 pad_pos = pad->get_position();
    const Color pad_bg = frame->get_pixel(static_cast<int>(pad_pos.x + pad->size.x - 20), static_cast<int>(pad_pos.y + pad->size.y - 20));
    EXPECT_GT(pad_bg.r, 0.85f) << color_text(pad_bg);

    // Text: some dark pixels among the first lines.
    int dark = 0;
    // Sky red is 0.55 and grass red 0.45, so neither falls under the 0.3 limit and counts as text.
    for (int y = 16; y < 60; ++y)
        for (int x = 16; x < 360; ++x)
            if (frame->get_pixel(x, y).r < 0.3f) ++dark;
    EXPECT_GT(dark, 200);
    EXPECT_GT(renderer->get_stats().items_drawn, 8);
}

TEST_F(RenderDemoTest, MouseAndTouchDrawStrokesOnThePad) {
    ASSERT_NE(pad, nullptr);
    const size_t before = pad->get_strokes().size();
    const Vector2 origin = pad->get_position();
    tree.dispatch_input(InputEventMouseButton::make(MouseButton::Left, true, origin + Vector2(20, 20)));
    for (int i = 1; i <= 5; ++i) {
        auto motion = std::make_shared<InputEventMouseMotion>();
        // Runs from (30, 25) to (70, 45) within the pad. The release below repeats the last point,
        // so the expected 6 points are the press plus these five moves.
        motion->position = origin + Vector2(20.0f + 10.0f * i, 20.0f + 5.0f * i);
        tree.dispatch_input(motion);
    }
    tree.dispatch_input(InputEventMouseButton::make(MouseButton::Left, false, origin + Vector2(70, 45)));
    auto after_move = std::make_shared<InputEventMouseMotion>();
    after_move->position = origin + Vector2(90, 90);
    tree.dispatch_input(after_move);  // released: no more points
    ASSERT_EQ(pad->get_strokes().size(), before + 1);
    Line2D* stroke = pad->get_strokes().back();
    EXPECT_EQ(stroke->get_point_count(), 6);
    // The events carry the pad's origin, but the stroke keeps its points relative to the pad.
    EXPECT_EQ(stroke->get_point_position(0), Vector2(20, 20));

    // A press outside the pad starts nothing.
    tree.dispatch_input(InputEventScreenTouch::make(0, true, Vector2(5, 5)));
    EXPECT_EQ(pad->get_strokes().size(), before + 1);
    // Touch index 0 goes down again with no release between, so the press outside must not have
    // left it in use.
    tree.dispatch_input(InputEventScreenTouch::make(0, true, origin + Vector2(10, 10)));
    EXPECT_EQ(pad->get_strokes().size(), before + 2);
}

TEST(RenderTypes, EveryNodeKindIsBuiltByName) {
    register_render_types(ClassDB::singleton());
    for (const char* name : {"Node2D", "Sprite2D", "AnimatedSprite2D", "AnimationPlayer", "Camera2D", "CanvasLayer", "Line2D", "TileMap"}) {
        std::unique_ptr<Object> obj = ClassDB::singleton().instantiate(name);
        ASSERT_TRUE(obj) << name;
        EXPECT_EQ(obj->get_class(), name);
    }
    const ClassInfo* sprite = ClassDB::singleton().find("Sprite2D");
    ASSERT_NE(sprite, nullptr);
    // Looked up through the Sprite2D entry, so properties it shares with other node kinds must be
    // reachable from there too.
    for (const char* prop : {"position", "rotation", "scale", "texture", "centered", "offset", "flip_h", "visible", "modulate", "z_index"})
        EXPECT_NE(sprite->find_property(prop), nullptr) << prop;
}

}  // namespace
}  // namespace eg
