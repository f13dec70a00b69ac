/*
 * Loads shape resources and a scene from the fixture folder and checks what comes out: typed
 * shapes with their sizes, null plus a logged error for bad files, and an area that reacts to a
 * body. SetUp builds the physics fixture first, then registers the classes and loaders that
 * loading by path depends on.
 */
#include "engine/core/class_db.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/physics_loaders.hpp"
#include "engine/physics/register_physics_types.hpp"
#include "engine/render/scene2d_types.hpp"
#include "engine/scene/packed_scene.hpp"
#include "engine/scene/resource_loader.hpp"
#include "physics_fixture.hpp"

namespace eg::test {
namespace {

class ShapeFilesTest : public PhysicsTest {
protected:
    ResourceLoader loader{EG_FIXTURES_DIR};

    void SetUp() override {
        PhysicsTest::SetUp();
        register_scene2d_types(ClassDB::singleton());
        register_physics_types(ClassDB::singleton());
        register_physics_loaders(loader);
    }
};

TEST_F(ShapeFilesTest, ShapeFilesLoadWithTheirProperties) {
    auto circle = loader.load_as<CircleShape2D>("physics/joystick_circle.shape");
    ASSERT_TRUE(circle);
    EXPECT_FLOAT_EQ(circle->get_radius(), 50.0f);
    auto box = loader.load_as<RectangleShape2D>("physics/hedge.shape");
    ASSERT_TRUE(box);
    EXPECT_EQ(box->get_size(), Vector2(32, 16));
}

TEST_F(ShapeFilesTest, FilesThatAreNoShapesAreRefusedWithAnError) {
    for (const char* path : {"physics/not_a_shape.shape", "physics/wrong_kind.shape", "physics/missing.shape"}) {
        int errors = 0;
        // Adds 1 for an error line and 0 for other levels; count and sink are made anew per path,
        // so each file must report its own error.
        ScopedLogSink sink([&](LogLevel level, std::string_view) { errors += level == LogLevel::Error; });
        EXPECT_FALSE(loader.load(path)) << path;
        EXPECT_GE(errors, 1) << path;
    }
}

TEST_F(ShapeFilesTest, SceneAreaWithAShapeFileDetectsBodies) {
    Ref<PackedScene> scene = loader.load_as<PackedScene>("physics/switch.scene");
    ASSERT_TRUE(scene);
    Node& root = world->add_child(scene->instantiate());
    auto* area = root.get_node_as<Area2D>("activation_area");
    ASSERT_TRUE(area);
    // Mask 3 is binary 11, the two lowest layers.
    EXPECT_EQ(area->get_collision_mask(), 3u);
    EXPECT_FALSE(area->is_monitorable());
    std::vector<Node*> entered;
    area->body_entered.connect([&](Node* n) { entered.push_back(n); }, area);
    CharacterBody2D& agent = body({80, 0}, circle(10), "agent");  // 40 px from the centre
    // The overlap is reported by the physics step, so the signal has to be connected before it
    // runs.
    step();
    EXPECT_EQ(entered, std::vector<Node*>{&agent});
}

}  // namespace
}  // namespace eg::test
