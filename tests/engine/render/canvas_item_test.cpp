/*
 * Checks what canvas items hand down to their children (colour, visibility, z order and transform)
 * and what is drawn as a result. Tests build a small tree of ColorBox items, call draw_canvas with
 * a RecordingSink and compare the recorded calls, whose order is the drawing order. Each box gives
 * one call, so the number of calls also shows what was hidden or culled.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_tree.hpp"
#include "engine/render/canvas_layer.hpp"
#include "engine/render/canvas_renderer.hpp"
#include "engine/render/viewport.hpp"
#include "render_test_support.hpp"

namespace eg {
namespace {

using test::ColorBox;
using test::RecordingSink;

class CanvasItemTest : public ::testing::Test {
protected:
    Viewport viewport;  // outlives the tree, as services must
    SceneTree tree;
    void SetUp() override { tree.set_service<Viewport>(&viewport); }
    // Makes the scene root on first use, after SetUp has registered the viewport, and returns the
    // same root afterwards.
    Node& scene() {
        if (!tree.get_current_scene()) tree.set_current_scene(std::make_unique<Node>());
        return *tree.get_current_scene();
    }
};

TEST_F(CanvasItemTest, ModulatePassesDownAndSelfModulateDoesNot) {
    auto& parent = scene().add_new_child<ColorBox>("parent", Rect2(0, 0, 10, 10), Color(1, 1, 1));
    auto& child = parent.add_new_child<ColorBox>("child", Rect2(20, 0, 10, 10), Color(1, 1, 1));
    parent.set_modulate(Color(1, 0.5f, 1, 0.5f));
    parent.set_self_modulate(Color(0, 1, 1, 1));
    child.set_modulate(Color(0.5f, 1, 1, 1));

    // The parent's (1, 0.5, 1, 0.5) times the child's (0.5, 1, 1, 1), channel by channel; the
    // parent's self modulate would have turned red to 0.
    EXPECT_EQ(child.get_global_modulate(), Color(0.5f, 0.5f, 1, 0.5f));
    RecordingSink sink;
    draw_canvas(tree.get_root(), viewport, sink);
    ASSERT_EQ(sink.calls.size(), 2u);
    EXPECT_EQ(sink.calls[0].color, Color(0, 0.5f, 1, 0.5f));    // parent: modulate times self
    EXPECT_EQ(sink.calls[1].color, Color(0.5f, 0.5f, 1, 0.5f));  // child: inherited, not self
}

TEST_F(CanvasItemTest, PlainNodeBreaksTheChain) {
    auto& parent = scene().add_new_child<ColorBox>("parent", Rect2(0, 0, 10, 10), Color());
    parent.set_modulate(Color(0, 0, 0, 1));
    parent.set_position(Vector2(100, 0));
    auto& holder = parent.add_new_child<Node>("holder");
    auto& item = holder.add_new_child<ColorBox>("item", Rect2(0, 0, 10, 10), Color());
    // A Node carries neither colour nor transform, so the item below it starts afresh: not black,
    // and at the origin instead of x = 100.
    EXPECT_EQ(item.get_global_modulate(), Color());
    EXPECT_EQ(item.get_global_position(), Vector2());
}

TEST_F(CanvasItemTest, HiddenParentHidesChildrenAndSignalsOnlyRealChanges) {
    auto& parent = scene().add_new_child<ColorBox>("parent", Rect2(0, 0, 10, 10), Color());
    auto& child = parent.add_new_child<ColorBox>("child", Rect2(0, 0, 10, 10), Color());
    int parent_changes = 0, child_changes = 0;
    parent.visibility_changed.connect([&] { ++parent_changes; });
    child.visibility_changed.connect([&] { ++child_changes; });

    parent.set_visible(true);  // no change
    EXPECT_EQ(parent_changes, 0);
    parent.hide();
    EXPECT_FALSE(child.is_visible_in_tree());
    // is_visible is the item's own flag, which a hidden parent leaves alone; is_visible_in_tree
    // also takes the ancestors into account.
    EXPECT_TRUE(child.is_visible());
    EXPECT_EQ(parent_changes, 1);
    // The child signals too, because what changed for it is its visibility in the tree.
    EXPECT_EQ(child_changes, 1);
    RecordingSink sink;
    draw_canvas(tree.get_root(), viewport, sink);
    EXPECT_TRUE(sink.calls.empty());
    parent.show();
    EXPECT_TRUE(child.is_visible_in_tree());
    EXPECT_EQ(child_changes, 2);
}

TEST_F(CanvasItemTest, ZIndexLiftsItemsAboveLaterSiblingsAndLayersGoOnTop) {
    // The layer is added first on purpose: by tree order alone its box would be drawn first, not
    // last.
    auto& layer = scene().add_new_child<CanvasLayer>("hud");
    auto& hud = layer.add_new_child<ColorBox>("hud_box", Rect2(0, 0, 5, 5), Color(0, 0, 1));
    auto& a = scene().add_new_child<ColorBox>("a", Rect2(0, 0, 5, 5), Color(1, 0, 0));
    auto& b = scene().add_new_child<ColorBox>("b", Rect2(0, 0, 5, 5), Color(0, 1, 0));
    auto& a_child = a.add_new_child<ColorBox>("a_child", Rect2(0, 0, 5, 5), Color(1, 1, 0));
    a.set_z_index(1);  // a and its child (relative z) over b
    hud.set_z_index(-100);  // still above the world: layers order first
    (void)b;
    (void)a_child;

    RecordingSink sink;
    draw_canvas(tree.get_root(), viewport, sink);
    ASSERT_EQ(sink.calls.size(), 4u);
    EXPECT_EQ(sink.calls[0].color, Color(0, 1, 0));  // b, z 0
    EXPECT_EQ(sink.calls[1].color, Color(1, 0, 0));  // a, z 1
    EXPECT_EQ(sink.calls[2].color, Color(1, 1, 0));  // a_child, z 1 by inheritance
    EXPECT_EQ(sink.calls[3].color, Color(0, 0, 1));  // the canvas layer
}

TEST_F(CanvasItemTest, AbsoluteZIgnoresTheParent) {
    auto& a = scene().add_new_child<ColorBox>("a", Rect2(0, 0, 5, 5), Color(1, 0, 0));
    auto& child = a.add_new_child<ColorBox>("child", Rect2(0, 0, 5, 5), Color(0, 1, 0));
    a.set_z_index(5);
    child.set_z_index(2);
    EXPECT_EQ(child.get_effective_z_index(), 7);
    // As absolute, the child's 2 no longer adds to the parent's 5, so it falls below the parent
    // and is drawn before it.
    child.set_z_as_relative(false);
    EXPECT_EQ(child.get_effective_z_index(), 2);
    RecordingSink sink;
    draw_canvas(tree.get_root(), viewport, sink);
    ASSERT_EQ(sink.calls.size(), 2u);
    EXPECT_EQ(sink.calls[0].color, Color(0, 1, 0));
}

TEST_F(CanvasItemTest, OffscreenItemsAreCulledAndTransformsCompose) {
    auto& parent = scene().add_new_child<ColorBox>("parent", Rect2(0, 0, 10, 10), Color());
    parent.set_position(Vector2(100, 50));
    parent.set_scale(Vector2(2, 2));
    auto& child = parent.add_new_child<ColorBox>("child", Rect2(0, 0, 10, 10), Color(1, 0, 0));
    child.set_position(Vector2(10, 0));
    auto& far = scene().add_new_child<ColorBox>("far", Rect2(0, 0, 10, 10), Color());
    far.set_position(Vector2(5000, 5000));

    // The parent's scale applies to the child's offset: 100 + 2 * 10 = 120, and y stays at 50.
    EXPECT_EQ(child.get_global_position(), Vector2(120, 50));
    // The way back divides by the inherited scale: (122 - 120) / 2 = 1 and (52 - 50) / 2 = 1.
    EXPECT_EQ(child.to_local(Vector2(122, 52)), Vector2(1, 1));
    RecordingSink sink;
    // The box at (5000, 5000) lies outside the view and must be counted as culled without reaching
    // the sink.
    CanvasPassStats stats = draw_canvas(tree.get_root(), viewport, sink);
    EXPECT_EQ(stats.items_drawn, 2);
    EXPECT_EQ(stats.items_culled, 1);
    ASSERT_EQ(sink.calls.size(), 2u);
    EXPECT_EQ(sink.calls[1].first, Vector2(120, 50));
    EXPECT_EQ(sink.calls[1].vertices[2].position, Vector2(140, 70));  // 10 local px at scale 2

    // Setting a global position solves for the local one: (0 - 100) / 2 = -50 and (0 - 50) / 2 =
    // -25.
    child.set_global_position(Vector2(0, 0));
    EXPECT_EQ(child.get_position(), Vector2(-50, -25));
}

TEST_F(CanvasItemTest, PropertiesAreReachableByName) {
    auto& box = scene().add_new_child<ColorBox>("box", Rect2(0, 0, 1, 1), Color());
    (void)box;
    // This node is in no tree, so setting and getting by name must work without a scene or a
    // viewport.
    Node2D node;
    EXPECT_TRUE(node.set("position", Variant(Vector2(3, 4))));
    EXPECT_TRUE(node.set("modulate", Variant(Color(1, 0, 0, 1))));
    EXPECT_TRUE(node.set("z_index", Variant(3)));
    EXPECT_EQ(node.get_position(), Vector2(3, 4));
    EXPECT_EQ(node.get("modulate").as_color(), Color(1, 0, 0, 1));
    EXPECT_EQ(node.get_z_index(), 3);
}

}  // namespace
}  // namespace eg
