// Tile maps handed to physics by the application: their solid cells stop bodies.
#include "../physics/physics_fixture.hpp"
#include "engine/app/tile_map_physics.hpp"
#include "engine/render/tile_map.hpp"

namespace eg::test {
namespace {

class TileMapCollisionTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        hand_tile_maps_to(server);
    }

    // A map of 64-pixel tiles scaled to 16 world units, as the garden is: tile 0 is grass,
    // tile 1 a solid hedge.
    TileMap& garden() {
        auto set = std::make_shared<TileSet>();
        set->set_tile_size(64);
        set->set_tile(0, TileSet::Tile{"grass", false});
        set->set_tile(1, TileSet::Tile{"hedge", true});
        auto& map = world->add_new_child<TileMap>("garden");
        map.set_tile_set(set);
        map.add_layer("ground");
        map.set_scale({0.25f, 0.25f});
        for (int x = -5; x <= 5; ++x)
            for (int y = -5; y <= 5; ++y) map.set_cell(0, {x, y}, 0);
        return map;
    }
};

TEST_F(TileMapCollisionTest, HedgeCellsOfATileMapInTheTreeStopBodies) {
    TileMap& map = garden();
    map.set_cell(0, {3, 0}, 1);  // world x 48..64
    CharacterBody2D& b = body({20, 8}, circle(6));
    slide(b, {1200, 0}, 5);
    EXPECT_NEAR(b.get_position().x, 42.0f - b.get_safe_margin(), 0.01f);
    auto c = b.get_last_slide_collision();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->get_collider(), &map);
    EXPECT_EQ(c->cell, Vector2i(3, 0));
    EXPECT_EQ(server.get_found_grid_count(), 1);
}

TEST_F(TileMapCollisionTest, GrassDoesNotStopAndRemovedMapsAreForgotten) {
    TileMap& map = garden();
    map.set_cell(0, {3, 0}, 1);
    CharacterBody2D& b = body({20, 8}, circle(6));
    std::unique_ptr<Node> gone = world->remove_child(map);
    step();  // the next step looks for maps again
    slide(b, {1200, 0}, 5);
    EXPECT_NEAR(b.get_position().x, 120.0f, 1e-3f);
    EXPECT_EQ(server.get_found_grid_count(), 0);
}

}  // namespace
}  // namespace eg::test
