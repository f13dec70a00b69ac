// Layout of the containers: where each child goes and how big, and when sorting happens.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/box_container.hpp"
#include "engine/ui/center_container.hpp"
#include "engine/ui/grid_container.hpp"
#include "engine/ui/margin_container.hpp"
#include "engine/ui/panel_container.hpp"
#include "ui_fixture.hpp"

namespace eg::test {
namespace {

using ContainerTest = UiFixture;

// What one child asks of its box. By default it fills its slot both ways without expanding, so a
// case spells out only the fields that matter to it.
struct ChildShape {
    Vector2 min;
    int h_flags = SIZE_FILL;
    int v_flags = SIZE_FILL;
    float ratio = 1.0f;
};

// One layout to check. expected holds a rect for each child, in child order and relative to the
// box; the loop indexes it by child, so it must be as long as children. expected_min is what the
// box itself asks for, which does not depend on size.
struct BoxCase {
    const char* name;
    bool vertical;
    Vector2 size;
    int separation;
    BoxContainer::Alignment alignment;
    std::vector<ChildShape> children;
    std::vector<Rect2> expected;
    Vector2 expected_min;
};

TEST_F(ContainerTest, BoxesPlaceChildrenByMinimumFlagsAndAlignment) {
    using A = BoxContainer::Alignment;
    // Minimums and separations are laid down first, and what remains along the axis is spare.
    // Centring a row of 30 in 100 leaves 70, so it starts at 35. Expanding children take the spare
    // instead, which leaves alignment nothing to shift: ratios 1 and 2 split 90 into 30 and 60. A
    // child whose minimum of 80 exceeds its even share of 50 keeps 80, and the other gets the
    // remaining 20. In the last case the minimum is 20 + 5 + 20 = 45, so nothing is spare and
    // centring starts at 0.
    const std::vector<BoxCase> cases = {
        {"vbox stacks at minimum heights, fills width", true, {100, 200}, 4, A::Begin,
         {{{10, 20}}, {{30, 40}}},
         {{0, 0, 100, 20}, {0, 24, 100, 40}}, {30, 64}},
        {"hbox stacks at minimum widths, fills height", false, {200, 50}, 10, A::Begin,
         {{{10, 20}}, {{30, 40}}},
         {{0, 0, 10, 50}, {20, 0, 30, 50}}, {50, 40}},
        {"centre alignment shifts the row by half the spare", false, {100, 10}, 0, A::Center,
         {{{10, 10}}, {{20, 10}}},
         {{35, 0, 10, 10}, {45, 0, 20, 10}}, {30, 10}},
        {"end alignment puts the row at the end", true, {10, 100}, 0, A::End,
         {{{10, 10}}, {{10, 20}}},
         {{0, 70, 10, 10}, {0, 80, 10, 20}}, {10, 30}},
        {"one expanding child takes the spare space", false, {100, 10}, 0, A::Center,
         {{{10, 10}}, {{20, 10}, SIZE_EXPAND_FILL}},
         {{0, 0, 10, 10}, {10, 0, 90, 10}}, {30, 10}},
        {"expanding children share by stretch ratio", false, {90, 10}, 0, A::Begin,
         {{{0, 10}, SIZE_EXPAND_FILL, SIZE_FILL, 1.0f}, {{0, 10}, SIZE_EXPAND_FILL, SIZE_FILL, 2.0f}},
         {{0, 0, 30, 10}, {30, 0, 60, 10}}, {0, 10}},
        {"an expanding child whose share is too small keeps its minimum", false, {100, 10}, 0, A::Begin,
         {{{80, 10}, SIZE_EXPAND_FILL}, {{0, 10}, SIZE_EXPAND_FILL}},
         {{0, 0, 80, 10}, {80, 0, 20, 10}}, {80, 10}},
        {"shrink centre across the axis keeps the child's width, centred", true, {100, 50}, 0, A::Begin,
         {{{20, 10}, SIZE_SHRINK_CENTER}},
         {{40, 0, 20, 10}}, {20, 10}},
        {"shrink end across the axis", false, {50, 30}, 0, A::Begin,
         {{{10, 10}, SIZE_FILL, SIZE_SHRINK_END}},
         {{0, 20, 10, 10}}, {10, 10}},
        {"too small a box: children keep their minimums and overflow", true, {10, 10}, 5, A::Center,
         {{{10, 20}}, {{10, 20}}},
         {{0, 0, 10, 20}, {0, 25, 10, 20}}, {10, 45}},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Both arms are cast to the base class because the conditional operator needs a common
        // type, and two sibling pointers have none.
        BoxContainer* box = c.vertical ? static_cast<BoxContainer*>(&add<VBoxContainer>("box"))
                                       : static_cast<BoxContainer*>(&add<HBoxContainer>("box"));
        box->set_separation(c.separation);
        box->set_alignment(c.alignment);
        std::vector<Control*> kids;
        for (const ChildShape& shape : c.children) {
            auto& k = add<Control>("k", box);
            k.set_custom_minimum_size(shape.min);
            k.set_h_size_flags(shape.h_flags);
            k.set_v_size_flags(shape.v_flags);
            k.set_stretch_ratio(shape.ratio);
            kids.push_back(&k);
        }
        // The first frame end lays the box out at its minimum, the second after the resize, so the
        // rects checked come from a fresh sort at the case's size.
        end_frame();
        box->set_size(c.size);
        end_frame();
        EXPECT_EQ(box->get_combined_minimum_size(), c.expected_min);
        for (size_t i = 0; i < kids.size(); ++i) EXPECT_EQ(kids[i]->get_rect(), c.expected[i]) << "child " << i;
        // kids holds plain pointers to nodes the box owns, so nothing may read them after this;
        // the next case starts with a new vector.
        box->queue_free();
        end_frame();
    }
}

TEST_F(ContainerTest, CenterContainerCentresEachChildAtItsMinimum) {
    auto& center = add<CenterContainer>("center");
    auto& a = add<Control>("a", &center);
    a.set_custom_minimum_size(Vector2(30, 11));
    auto& b = add<Control>("b", &center);
    b.set_custom_minimum_size(Vector2(10, 50));
    center.set_size(Vector2(100, 100));
    end_frame();
    // The spare height is 100 - 11 = 89, and its half, 44.5, comes out as 44, which keeps the
    // child on whole pixels.
    EXPECT_EQ(a.get_rect(), Rect2(35, 44, 30, 11));  // floored half of the spare
    EXPECT_EQ(b.get_rect(), Rect2(45, 25, 10, 50));
    // Children overlap rather than stack, so the minimum pairs the largest width, 30 from a, with
    // the largest height, 50 from b.
    EXPECT_EQ(center.get_combined_minimum_size(), Vector2(30, 50));
}

TEST_F(ContainerTest, MarginContainerInsetsByItsMargins) {
    auto& margin = add<MarginContainer>("margin");
    margin.set_margin(Side::Left, 5);
    // One margin is given as a theme override and the others through set_margin; the sums below
    // hold only if both ways reach the same setting.
    margin.add_theme_constant_override("margin_top", 6);
    margin.set_margin(Side::Right, 7);
    margin.set_margin(Side::Bottom, 8);
    auto& child = add<Control>("child", &margin);
    child.set_custom_minimum_size(Vector2(20, 10));
    end_frame();
    // Margins add to the child's minimum: 5 + 20 + 7 = 32 across and 6 + 10 + 8 = 24 down.
    EXPECT_EQ(margin.get_combined_minimum_size(), Vector2(32, 24));
    margin.set_size(Vector2(100, 50));
    end_frame();
    // The child starts at the left and top margins and gets what is left: 100 - 12 = 88 by 50 - 14
    // = 36.
    EXPECT_EQ(child.get_rect(), Rect2(5, 6, 88, 36));
    // Margins set by a theme constant apply as well.
    auto theme = std::make_shared<Theme>();
    theme->set_constant("margin_left", "MarginContainer", 10);
    auto& themed = add<MarginContainer>("themed");
    themed.set_theme(theme);
    auto& inner = add<Control>("inner", &themed);
    themed.set_size(Vector2(50, 50));
    end_frame();
    // The theme sets only the left margin and the other three count as 0, so the child loses 10 in
    // width and nothing in height.
    EXPECT_EQ(inner.get_rect(), Rect2(10, 0, 40, 50));
}

TEST_F(ContainerTest, GridPlacesRowsAndColumnsAtTheirLargestMinimums) {
    auto& grid = add<GridContainer>("grid");
    grid.set_columns(2);
    grid.add_theme_constant_override("h_separation", 2);
    grid.add_theme_constant_override("v_separation", 3);
    // Three children in two columns leave the last cell empty. Columns are as wide as their widest
    // minimum, 15 and 20, and rows as high as their tallest, 8 and 4.
    const Vector2 mins[] = {{10, 5}, {20, 8}, {15, 4}};
    std::vector<Control*> kids;
    for (Vector2 m : mins) {
        auto& k = add<Control>("k", &grid);
        k.set_custom_minimum_size(m);
        kids.push_back(&k);
    }
    end_frame();
    // The separations lie between cells only: 15 + 2 + 20 = 37 wide and 8 + 3 + 4 = 15 high.
    EXPECT_EQ(grid.get_combined_minimum_size(), Vector2(37, 15));
    // The first child asked for 10 by 5 but fills its whole cell, 15 by 8.
    EXPECT_EQ(kids[0]->get_rect(), Rect2(0, 0, 15, 8));
    EXPECT_EQ(kids[1]->get_rect(), Rect2(17, 0, 20, 8));
    EXPECT_EQ(kids[2]->get_rect(), Rect2(0, 11, 15, 4));
}

TEST_F(ContainerTest, PanelContainerKeepsChildrenInsideTheStyleMargins) {
    auto& panel = add<PanelContainer>("panel");
    auto& child = add<Control>("child", &panel);
    child.set_custom_minimum_size(Vector2(10, 10));
    panel.set_size(Vector2(100, 60));
    end_frame();
    // The default panel style keeps 12 pixels on every side.
    EXPECT_EQ(child.get_rect(), Rect2(12, 12, 76, 36));
    // The margins count in the minimum too: 10 + 12 + 12 = 34 each way.
    EXPECT_EQ(panel.get_combined_minimum_size(), Vector2(34, 34));
}

TEST_F(ContainerTest, ResortsAtTheEndOfTheFrameWhenAChildChanges) {
    auto& box = add<VBoxContainer>("box");
    // With no separation, b's position is exactly the height taken by what stands above it.
    box.set_separation(0);
    auto& a = add<Control>("a", &box);
    a.set_custom_minimum_size(Vector2(10, 10));
    auto& b = add<Control>("b", &box);
    b.set_custom_minimum_size(Vector2(10, 10));
    end_frame();
    EXPECT_EQ(b.get_position(), Vector2(0, 10));

    // A minimum size change is seen at the end of the frame, not before.
    a.set_custom_minimum_size(Vector2(10, 30));
    // The change only marks the box for sorting, so positions read before the frame ends still
    // belong to the old layout.
    EXPECT_TRUE(box.is_sort_pending());
    EXPECT_EQ(b.get_position(), Vector2(0, 10));
    end_frame();
    EXPECT_EQ(b.get_position(), Vector2(0, 30));

    // A hidden child takes no room; showing it again restores it.
    a.hide();
    end_frame();
    EXPECT_EQ(b.get_position(), Vector2(0, 0));
    // Only b is counted now; a's 30 is gone from the sum.
    EXPECT_EQ(box.get_combined_minimum_size(), Vector2(10, 10));
    a.show();
    end_frame();
    EXPECT_EQ(b.get_position(), Vector2(0, 30));

    // A new child and a removed one re-sort too.
    auto& c = add<Control>("c", &box);
    c.set_custom_minimum_size(Vector2(10, 5));
    // Child order is layout order: moved to the front, c takes the top 5 pixels and pushes a down.
    box.move_child(c, 0);
    end_frame();
    EXPECT_EQ(a.get_position(), Vector2(0, 5));
    // remove_child hands over ownership, so the reference c stays valid only while removed holds
    // the node.
    std::unique_ptr<Node> removed = box.remove_child(c);
    end_frame();
    EXPECT_EQ(a.get_position(), Vector2(0, 0));
}

// A leaf's minimum has to travel up through three containers, and the new sizes back down to the
// leaf, within a single end_frame.
TEST_F(ContainerTest, NestedContainersGrowWithTheirContent) {
    auto& outer = add<VBoxContainer>("outer");
    auto& margin = add<MarginContainer>("margin", &outer);
    margin.set_margin(Side::Top, 10);
    margin.set_margin(Side::Bottom, 10);
    auto& inner = add<HBoxContainer>("inner", &margin);
    auto& leaf = add<Control>("leaf", &inner);
    leaf.set_custom_minimum_size(Vector2(40, 20));
    end_frame();
    // The height is the leaf's 20 plus margins of 10 above and below; the width is the leaf's 40,
    // as no side margin is set.
    EXPECT_EQ(outer.get_combined_minimum_size(), Vector2(40, 40));
    // Nobody calls set_size on outer: it is raised to its minimum when the frame ends.
    EXPECT_EQ(outer.get_size(), Vector2(40, 40));
    EXPECT_EQ(inner.get_rect(), Rect2(0, 10, 40, 20));
    leaf.set_custom_minimum_size(Vector2(60, 30));
    end_frame();
    EXPECT_EQ(outer.get_size(), Vector2(60, 50));
    EXPECT_EQ(leaf.get_size(), Vector2(60, 30));
}

TEST_F(ContainerTest, ASecondChangeReachesTheTopAfterTheChainWasMeasuredInBetween) {
    // A change tells the containers above once; measuring the top in between refills every
    // cache on the way, so the next change must be told all the way up again.
    auto& outer = add<VBoxContainer>("outer");
    auto& margin = add<MarginContainer>("margin", &outer);
    auto& inner = add<HBoxContainer>("inner", &margin);
    auto& leaf = add<Control>("leaf", &inner);
    end_frame();
    leaf.set_custom_minimum_size(Vector2(10, 10));
    leaf.set_custom_minimum_size(Vector2(20, 10));  // told above already: the walk stops early
    // This measurement comes before any end_frame, so the minimum is worked out on request and
    // does not wait for the sort.
    EXPECT_EQ(outer.get_combined_minimum_size(), Vector2(20, 10));
    leaf.set_custom_minimum_size(Vector2(30, 15));
    EXPECT_EQ(outer.get_combined_minimum_size(), Vector2(30, 15));
    end_frame();
    EXPECT_EQ(outer.get_size(), Vector2(30, 15));
    EXPECT_EQ(leaf.get_size(), Vector2(30, 15));
    // A hidden branch leaves the sums; shown again, it counts at once.
    auto& other = add<Control>("other", &outer);
    other.set_custom_minimum_size(Vector2(5, 5));
    // Hidden before the first measurement, so the expected minimum is still that of the leaf
    // alone.
    other.hide();
    EXPECT_EQ(outer.get_combined_minimum_size(), Vector2(30, 15));
    other.show();
    // The separation is read from the box because this test never sets it; the heights add up to
    // 15 + 5 = 20 besides.
    EXPECT_EQ(outer.get_combined_minimum_size(), Vector2(30, 20 + static_cast<float>(outer.get_separation())));
}

TEST_F(ContainerTest, SortWaitsForTheTreeAndRunsOnEntering) {
    // The children, their minimums and the separation are all set while the box is outside any
    // scene, so the sort they call for has to be kept until the box enters.
    auto box = std::make_unique<VBoxContainer>();
    auto& a = box->add_new_child<Control>("a");
    a.set_custom_minimum_size(Vector2(5, 5));
    auto& b = box->add_new_child<Control>("b");
    b.set_custom_minimum_size(Vector2(5, 5));
    box->set_separation(1);
    // The plain pointer is taken before the move, which leaves box empty. The nodes themselves do
    // not move, so a and b stay valid too.
    VBoxContainer* raw = box.get();
    scene->add_child(std::move(box));
    end_frame();
    // Two heights of 5 and a separation of 1 make 11, and b starts at 5 + 1 = 6.
    EXPECT_EQ(raw->get_size(), Vector2(5, 11));
    EXPECT_EQ(b.get_position(), Vector2(0, 6));
}

}  // namespace
}  // namespace eg::test
