// Placement, minimum sizes and theme look-ups of the base control.
#include <gtest/gtest.h>

#include "engine/render/canvas_layer.hpp"
#include "engine/render/node_2d.hpp"
#include "engine/ui/color_rect.hpp"
#include "engine/ui/flat_style_box.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/margin_container.hpp"
#include "ui_fixture.hpp"

namespace eg::test {
namespace {

using ControlTest = UiFixture;

void expect_rect_near(const Rect2& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.position.x, x, 1e-3f);
    EXPECT_NEAR(r.position.y, y, 1e-3f);
    EXPECT_NEAR(r.size.x, w, 1e-3f);
    EXPECT_NEAR(r.size.y, h, 1e-3f);
}

TEST_F(ControlTest, HeaderExampleIsCentredOnTheScreen) {
    // On a 320x568 screen the header layout gives size (144, 72), scale 0.72 and position
    // (108.16, 28.4): the drawn box is 103.68 wide and centred on x = 160.
    auto& c = add<Control>("header");
    c.set_size(Vector2(144, 72));
    c.set_scale(Vector2(0.72f, 0.72f));
    c.set_position(Vector2(108.16f, 28.4f));
    const Rect2 r = c.get_global_rect();
    expect_rect_near(r, 108.16f, 28.4f, 103.68f, 51.84f);
    EXPECT_NEAR(r.center().x, 160.0f, 1e-3f);
}

TEST_F(ControlTest, AdjacentExampleDrawnWidthIsTheSpacedViewportWidth) {
    // The adjacent layout with divide_scale: width 256 / 0.58 at scale 0.58 draws 256 wide.
    auto& c = add<Control>("row");
    c.set_size(Vector2(256.0f / 0.58f, 50));
    c.set_scale(Vector2(0.58f, 0.58f));
    EXPECT_NEAR(c.get_global_rect().size.x, 256.0f, 1e-3f);
}

TEST_F(ControlTest, ScaleGrowsFromTheTopLeftThroughParents) {
    auto& parent = add<Control>("parent");
    parent.set_position(Vector2(10, 20));
    parent.set_scale(Vector2(2, 2));
    auto& child = add<Control>("child", &parent);
    child.set_position(Vector2(5, 5));
    child.set_size(Vector2(10, 10));
    child.set_scale(Vector2(0.5f, 0.5f));
    expect_rect_near(child.get_global_rect(), 20, 30, 10, 10);
}

TEST_F(ControlTest, PivotKeepsItsPointInPlace) {
    auto& c = add<Control>("c");
    c.set_size(Vector2(100, 100));
    c.set_pivot_offset(Vector2(50, 50));
    c.set_scale(Vector2(0.5f, 0.5f));
    expect_rect_near(c.get_global_rect(), 25, 25, 50, 50);
}

TEST_F(ControlTest, CanvasLayerAndCameraTransformsApply) {
    auto& layer = add<CanvasLayer>("layer");
    layer.set_offset(Vector2(100, 0));
    layer.set_scale(Vector2(2, 2));
    auto& c = add<Control>("c", &layer);
    c.set_position(Vector2(10, 10));
    c.set_size(Vector2(20, 20));
    expect_rect_near(c.get_global_rect(), 120, 20, 40, 40);
    // A control under a Node2D follows that node too.
    auto& holder = add<Node2D>("holder");
    holder.set_position(Vector2(7, 3));
    auto& d = add<Control>("d", &holder);
    d.set_size(Vector2(5, 5));
    expect_rect_near(d.get_global_rect(), 7, 3, 5, 5);
}

TEST_F(ControlTest, CustomMinimumAndContentMinimumTheLargerWins) {
    struct Sized : Control {
        Vector2 content;
        Vector2 get_minimum_size() const override { return content; }
    };
    auto& c = add<Sized>("c");
    c.content = Vector2(30, 10);
    c.update_minimum_size();
    c.set_custom_minimum_size(Vector2(20, 40));
    EXPECT_EQ(c.get_combined_minimum_size(), Vector2(30, 40));
    // The size is raised to the minimum, never below it.
    c.set_size(Vector2(5, 5));
    EXPECT_EQ(c.get_size(), Vector2(30, 40));
    int emitted = 0;
    c.minimum_size_changed.connect([&] { ++emitted; });
    c.content = Vector2(50, 10);
    c.update_minimum_size();
    EXPECT_EQ(emitted, 1);
    EXPECT_EQ(c.get_size(), Vector2(50, 40));
}

TEST_F(ControlTest, ResizedFiresOnlyOnARealChange) {
    auto& c = add<Control>("c");
    int count = 0;
    c.resized.connect([&] { ++count; });
    c.set_size(Vector2(10, 10));
    c.set_size(Vector2(10, 10));
    EXPECT_EQ(count, 1);
}

TEST_F(ControlTest, ThemeComesFromTheNearestAncestorThenTheDefault) {
    auto outer = std::make_shared<Theme>();
    outer->set_color("font_color", "Label", Color(1, 0, 0));
    outer->set_color("font_color", "Control", Color(0, 0, 1));
    auto inner = std::make_shared<Theme>();
    inner->set_color("font_color", "Label", Color(0, 1, 0));

    auto& a = add<Control>("a");
    a.set_theme(outer);
    auto& b = add<Control>("b", &a);
    b.set_theme(inner);
    auto& c = add<Control>("c", &b);
    auto& plain = add<Control>("plain");

    EXPECT_EQ(c.get_theme_color("font_color", "Label"), Color(0, 1, 0));
    // Missing in the nearest theme: the outer one answers.
    EXPECT_EQ(c.get_theme_color("font_color", "Control"), Color(0, 0, 1));
    // Without a named type the control's class chain is searched (Control here).
    EXPECT_EQ(c.get_theme_color("font_color"), Color(0, 0, 1));
    // Outside any theme: the default theme answers.
    EXPECT_EQ(plain.get_theme_font_size("font_size"), gui->get_default_theme()->get_default_font_size());
    EXPECT_TRUE(plain.get_theme_stylebox("normal", "Button"));

    // An override wins over every theme, and removing it restores the theme's value.
    c.add_theme_color_override("font_color", Color(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(c.get_theme_color("font_color", "Label"), Color(0.5f, 0.5f, 0.5f));
    c.remove_theme_color_override("font_color");
    EXPECT_EQ(c.get_theme_color("font_color", "Label"), Color(0, 1, 0));
}

TEST_F(ControlTest, ThemeItemsKeptForMeasuringFollowEveryChangeAbove) {
    // Labels and margin containers keep the items they measure with; each way the themes
    // above can change must reach them, through nodes that are not controls as well.
    auto& top = add<Control>("top");
    auto& holder = add<Node2D>("holder", &top);
    auto& margin = add<MarginContainer>("margin", &holder);
    auto& label = add<Label>("label", &margin);
    label.set_text("Hi");
    const float default_height = label.get_combined_minimum_size().y;
    EXPECT_EQ(margin.get_margin(Side::Top), 0);

    auto theme = std::make_shared<Theme>();
    theme->set_constant("margin_top", "MarginContainer", 7);
    theme->set_font_size("font_size", "Label", 40);
    top.set_theme(theme);
    EXPECT_EQ(margin.get_margin(Side::Top), 7);
    EXPECT_GT(label.get_combined_minimum_size().y, default_height);
    EXPECT_EQ(margin.get_combined_minimum_size().y, label.get_combined_minimum_size().y + 7.0f);

    // Moved out from under the theme: the default theme again.
    std::unique_ptr<Node> moved = holder.remove_child(margin);
    scene->add_child(std::move(moved));
    EXPECT_EQ(margin.get_margin(Side::Top), 0);
    EXPECT_EQ(label.get_combined_minimum_size().y, default_height);

    // A new default theme reaches what is already in the tree.
    auto fallback = std::make_shared<Theme>();
    fallback->set_default_font(gui->get_default_theme()->get_default_font());
    fallback->set_default_font_size(30);
    fallback->set_constant("margin_top", "MarginContainer", 3);
    gui->set_default_theme(fallback);
    EXPECT_EQ(margin.get_margin(Side::Top), 3);
    EXPECT_GT(label.get_combined_minimum_size().y, default_height);
}

TEST_F(ControlTest, FullRectFollowsTheParent) {
    auto& parent = add<Control>("parent");
    parent.set_size(Vector2(100, 50));
    auto& child = add<Control>("child", &parent);
    child.set_position(Vector2(3, 3));
    child.set_full_rect(true);
    EXPECT_EQ(child.get_rect(), Rect2(0, 0, 100, 50));
    parent.set_size(Vector2(200, 80));
    EXPECT_EQ(child.get_size(), Vector2(200, 80));
    // At the top of the scene it covers the viewport.
    auto& top = add<ColorRect>("top");
    top.set_full_rect(true);
    EXPECT_EQ(top.get_size(), Vector2(320, 568));
}

}  // namespace
}  // namespace eg::test
