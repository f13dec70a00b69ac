#include <cmath>
#include <memory>

#include "physics_fixture.hpp"

namespace eg::test {
namespace {

using TileCollisionTest = PhysicsTest;

// A row of solid cells y = 2 (pixels 32..48), x from -10 to 10.
TestGrid& row(PhysicsTest& t, TestGrid& g) {
    (void)t;
    for (int x = -10; x <= 10; ++x) g.solid.insert({x, 2});
    return g;
}

TEST_F(TileCollisionTest, BodyStopsOnASolidCell) {
    TestGrid& g = grid();
    g.solid.insert({3, 0});  // pixels 48..64 on x
    CharacterBody2D& b = body({20, 8}, rect({12, 12}));
    slide(b, {1200, 0}, 5);
    EXPECT_NEAR(b.get_position().x, 42.0f - b.get_safe_margin(), 0.01f);
    auto c = b.get_last_slide_collision();
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->is_tile_cell);
    EXPECT_EQ(c->cell, Vector2i(3, 0));
    EXPECT_EQ(c->get_collider(), static_cast<Node*>(&g));
}

TEST_F(TileCollisionTest, BodySlidesAlongARowWithoutCatchingOnSeams) {
    row(*this, grid());
    for (auto shape : {rect({12, 12}), circle(6)}) {
        // Resting on the row (its top at y = 32) and pushed down-right along it.
        CharacterBody2D& b = body({-100, 20}, shape);
        slide(b, {600, 600}, 20);  // 10 px right per step, 200 px in all
        EXPECT_NEAR(b.get_position().x, 100.0f, 0.01f) << "every step keeps its whole sideways motion";
        EXPECT_NEAR(b.get_position().y, 26.0f - b.get_safe_margin(), 0.01f);
        b.queue_free();
        tree->flush_end_of_frame();
    }
}

TEST_F(TileCollisionTest, BodySlidesAlongAColumnWithoutCatchingOnSeams) {
    TestGrid& g = grid();
    for (int y = -10; y <= 10; ++y) g.solid.insert({2, y});  // x pixels 32..48
    CharacterBody2D& b = body({26, -100}, rect({12, 12}));
    slide(b, {300, 600}, 20);
    EXPECT_NEAR(b.get_position().y, 100.0f, 0.01f);
    EXPECT_NEAR(b.get_position().x, 26.0f - b.get_safe_margin(), 0.01f);
}

TEST_F(TileCollisionTest, StartingInsideARowIsPushedOutUpOrDownNotSideways) {
    row(*this, grid());
    // 4 px into the row, and 2 px over the seam at x = 16 into the left cell: the shallower
    // push out of that cell would be sideways, into its solid neighbour.
    CharacterBody2D& b = body({20, 30}, rect({12, 12}));
    slide(b, {0, 0}, 1);
    EXPECT_NEAR(b.get_position().x, 20.0f, 1e-4f);
    EXPECT_LE(b.get_position().y, 26.0f);
    EXPECT_GT(b.get_position().y, 25.0f);
}

TEST_F(TileCollisionTest, DeeplyBuriedBodyStaysFinite) {
    TestGrid& g = grid();
    for (int x = -3; x <= 3; ++x)
        for (int y = -3; y <= 3; ++y) g.solid.insert({x, y});
    CharacterBody2D& b = body({8, 8}, circle(6));
    slide(b, {300, -300}, 10);
    EXPECT_TRUE(std::isfinite(b.get_position().x) && std::isfinite(b.get_position().y));
}

TEST_F(TileCollisionTest, GridTransformPlacesTheCells) {
    TestGrid& g = grid();
    g.set_position({100, 0});
    g.set_scale({2, 2});  // cells are 32 px on screen
    g.solid.insert({1, 0});  // world x 132..164
    CharacterBody2D& b = body({110, 16}, rect({10, 10}));
    slide(b, {1200, 0}, 3);
    EXPECT_NEAR(b.get_position().x, 127.0f - b.get_safe_margin(), 0.01f);
}

TEST_F(TileCollisionTest, GridLayerMustMeetTheMask) {
    TestGrid& g = grid();
    g.solid.insert({3, 0});
    CharacterBody2D& b = body({20, 8}, rect({12, 12}));
    b.set_collision_mask(2);
    slide(b, {1200, 0}, 5);
    EXPECT_NEAR(b.get_position().x, 120.0f, 1e-3f);
}

TEST_F(TileCollisionTest, FreedGridIsForgotten) {
    TestGrid& g = grid();
    g.solid.insert({3, 0});
    g.queue_free();
    tree->flush_end_of_frame();
    CharacterBody2D& b = body({20, 8}, rect({12, 12}));
    slide(b, {1200, 0}, 5);
    EXPECT_NEAR(b.get_position().x, 120.0f, 1e-3f);
}

// A grid a finder makes of a TestGrid node (as the application does of tile maps).
class FoundTestGrid : public SolidCellGrid {
public:
    explicit FoundTestGrid(TestGrid& node) : node_(&node) {}
    Node& get_grid_node() const override { return *node_; }
    Transform2D get_grid_transform() const override { return node_->get_grid_transform(); }
    Vector2 get_cell_size() const override { return node_->get_cell_size(); }
    bool is_cell_solid(Vector2i cell) const override { return node_->is_cell_solid(cell); }

private:
    TestGrid* node_;
};

TEST_F(TileCollisionTest, GridsOfTheFinderAreFoundEachStepAndForgottenWhenTheyLeave) {
    int made = 0;
    server.set_cell_grid_finder([&made](Node& node) -> std::unique_ptr<SolidCellGrid> {
        auto* g = dynamic_cast<TestGrid*>(&node);
        if (!g) return nullptr;
        ++made;
        return std::make_unique<FoundTestGrid>(*g);
    });
    auto& g = world->add_new_child<TestGrid>("found");  // not registered by hand
    g.solid.insert({3, 0});
    CharacterBody2D& b = body({20, 8}, rect({12, 12}));
    slide(b, {1200, 0}, 5);
    EXPECT_NEAR(b.get_position().x, 42.0f - b.get_safe_margin(), 0.01f);
    EXPECT_EQ(b.get_last_slide_collision()->get_collider(), static_cast<Node*>(&g));
    EXPECT_EQ(server.get_found_grid_count(), 1);
    step(3);
    b.move_and_slide();
    EXPECT_EQ(made, 1);  // a node found again keeps its grid

    std::unique_ptr<Node> gone = world->remove_child(g);
    step();
    b.set_position({20, 8});
    slide(b, {1200, 0}, 5);
    EXPECT_NEAR(b.get_position().x, 120.0f, 1e-3f);
    EXPECT_EQ(server.get_found_grid_count(), 0);
}

}  // namespace
}  // namespace eg::test
