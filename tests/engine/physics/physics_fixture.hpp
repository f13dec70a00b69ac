// A scene tree with a physics server and small builders for bodies, walls, areas and a tile
// grid, shared by the physics tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>

#include "engine/core/scene_tree.hpp"
#include "engine/physics/area_2d.hpp"
#include "engine/physics/character_body_2d.hpp"
#include "engine/physics/circle_shape_2d.hpp"
#include "engine/physics/collision_shape_2d.hpp"
#include "engine/physics/physics_server_2d.hpp"
#include "engine/physics/rectangle_shape_2d.hpp"
#include "engine/physics/solid_cell_grid.hpp"
#include "engine/physics/static_body_2d.hpp"
#include "engine/render/viewport.hpp"

namespace eg::test {

// A grid node whose solid cells are listed by hand.
class TestGrid : public Node2D, public SolidCellGrid {
public:
    std::set<Vector2i> solid;
    Vector2 cell_size{16.0f, 16.0f};

    Node& get_grid_node() const override { return const_cast<TestGrid&>(*this); }
    Transform2D get_grid_transform() const override { return get_global_transform(); }
    Vector2 get_cell_size() const override { return cell_size; }
    bool is_cell_solid(Vector2i cell) const override { return solid.count(cell) != 0; }
};

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsServer2D server;
    Viewport viewport;
    std::unique_ptr<SceneTree> tree = std::make_unique<SceneTree>();
    Node2D* world = nullptr;

    void SetUp() override {
        tree->set_service<Viewport>(&viewport);
        server.attach(*tree);
        auto scene = std::make_unique<Node2D>();
        scene->set_name("World");
        world = scene.get();
        tree->set_current_scene(std::move(scene));
    }

    void TearDown() override { tree.reset(); }

    // One fixed step of 1/60 s: the nodes' physics calls, then the areas.
    void step(int count = 1) {
        for (int i = 0; i < count; ++i) tree->physics_step(1.0 / 60.0);
    }

    template <class T>
    static T& add_shape(T& object, Ref<Shape2D> shape, Vector2 offset = {}) {
        auto& cs = object.template add_new_child<CollisionShape2D>("collision_shape_2d");
        cs.set_shape(std::move(shape));
        cs.set_position(offset);
        return object;
    }

    static Ref<Shape2D> circle(float radius) {
        auto c = std::make_shared<CircleShape2D>();
        c->set_radius(radius);
        return c;
    }

    static Ref<Shape2D> rect(Vector2 size) {
        auto r = std::make_shared<RectangleShape2D>();
        r->set_size(size);
        return r;
    }

    // A static box with its centre at `centre`.
    StaticBody2D& wall(Vector2 centre, Vector2 size, const std::string& name = "wall") {
        auto& w = world->add_new_child<StaticBody2D>(name);
        w.set_position(centre);
        return add_shape(w, rect(size));
    }

    CharacterBody2D& body(Vector2 at, Ref<Shape2D> shape, const std::string& name = "body") {
        auto& b = world->add_new_child<CharacterBody2D>(name);
        b.set_position(at);
        return add_shape(b, std::move(shape));
    }

    Area2D& area(Vector2 at, Ref<Shape2D> shape, const std::string& name = "area") {
        auto& a = world->add_new_child<Area2D>(name);
        a.set_position(at);
        return add_shape(a, std::move(shape));
    }

    // A grid at the world's origin, registered with the server.
    TestGrid& grid() {
        auto& g = world->add_new_child<TestGrid>("grid");
        server.add_cell_grid(g);
        return g;
    }

    // Runs move_and_slide `steps` times with `velocity` set before each.
    static void slide(CharacterBody2D& b, Vector2 velocity, int steps) {
        for (int i = 0; i < steps; ++i) {
            b.set_velocity(velocity);
            b.move_and_slide();
        }
    }
};

}  // namespace eg::test
