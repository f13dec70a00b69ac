// One physics step of the garden: a walking agent and an exploring dove (character bodies),
// the dove's detection area, a tile map with 2,000 solid cells and a couple of hundred other
// nodes, as a world scene has them.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "engine/app/tile_map_physics.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/physics/area_2d.hpp"
#include "engine/physics/character_body_2d.hpp"
#include "engine/physics/circle_shape_2d.hpp"
#include "engine/physics/collision_shape_2d.hpp"
#include "engine/physics/physics_server_2d.hpp"
#include "engine/render/tile_map.hpp"

namespace eg {
namespace {

// Walks at `speed` and turns a quarter when it meets something.
class Walker : public CharacterBody2D {
public:
    Vector2 direction{1.0f, 0.6f};
    float speed = 140.0f;

    void _physics_process(double) override {
        set_velocity(direction.normalized() * speed);
        if (move_and_slide()) direction = Vector2(-direction.y, direction.x);
    }
};

Ref<Shape2D> circle(float r) {
    auto c = std::make_shared<CircleShape2D>();
    c->set_radius(r);
    return c;
}

void add_shape(Node& parent, Ref<Shape2D> shape) {
    parent.add_new_child<CollisionShape2D>("collision_shape_2d").set_shape(std::move(shape));
}

struct Garden {
    PhysicsServer2D server;
    std::unique_ptr<SceneTree> tree = std::make_unique<SceneTree>();
    int solid_cells = 0;

    Garden() {
        server.attach(*tree);
        hand_tile_maps_to(server);
        auto world = std::make_unique<Node2D>();
        auto set = std::make_shared<TileSet>();
        set->set_tile_size(64);
        set->set_tile(0, TileSet::Tile{"grass", false});
        set->set_tile(1, TileSet::Tile{"hedge", true});
        auto& map = world->add_new_child<TileMap>("garden_tiles");
        map.set_tile_set(set);
        map.add_layer("ground");
        map.add_layer("hedges");
        map.set_scale({0.25f, 0.25f});  // 16-unit cells
        // 128 × 128 cells of grass; a hedge around the border and scattered clumps inside.
        std::mt19937 rng(7);
        for (int x = 0; x < 128; ++x)
            for (int y = 0; y < 128; ++y) map.set_cell(0, {x, y}, 0);
        auto hedge = [&](int x, int y) {
            if (map.get_cell(1, {x, y}) < 0) {
                map.set_cell(1, {x, y}, 1);
                ++solid_cells;
            }
        };
        for (int i = 0; i < 128; ++i) {
            hedge(i, 0);
            hedge(i, 127);
            hedge(0, i);
            hedge(127, i);
        }
        std::uniform_int_distribution<int> cell(2, 125);
        while (solid_cells < 2000) hedge(cell(rng), cell(rng));
        for (int i = 0; i < 200; ++i) world->add_new_child<Node2D>("decoration");

        auto& agent = world->add_new_child<Walker>("Agent");
        agent.set_position({272, 536});
        agent.set_physics_process(true);
        add_shape(agent, circle(6));

        auto& dove = world->add_new_child<Walker>("Attendant_Agent");
        dove.set_position({272, 400});
        dove.speed = 42.4f;
        dove.direction = {-1.0f, 1.0f};
        dove.set_physics_process(true);
        add_shape(dove, circle(5));
        auto& area = dove.add_new_child<Area2D>("detection_area_2d");
        add_shape(area, circle(80));
        area.body_entered.connect([](Node*) {});
        area.body_exited.connect([](Node*) {});
        tree->set_current_scene(std::move(world));
    }
    ~Garden() { tree.reset(); }
};

void BM_GardenPhysicsStep(benchmark::State& state) {
    Garden g;
    for (auto _ : state) g.tree->physics_step(1.0 / 60.0);
    state.counters["solid_cells"] = g.solid_cells;
    state.counters["tree_nodes"] = static_cast<double>(g.tree->get_node_count());
}
BENCHMARK(BM_GardenPhysicsStep)->Unit(benchmark::kMicrosecond);

// The agent's move alone, without the tree's walk for tile maps and the areas.
void BM_AgentMoveAndSlide(benchmark::State& state) {
    Garden g;
    g.tree->physics_step(1.0 / 60.0);
    auto* agent = dynamic_cast<Walker*>(g.tree->get_current_scene()->get_node("Agent"));
    for (auto _ : state) agent->_physics_process(1.0 / 60.0);
}
BENCHMARK(BM_AgentMoveAndSlide)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace eg
