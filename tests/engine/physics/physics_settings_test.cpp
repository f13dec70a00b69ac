/*
 * Covers the parts of the physics module that need no moving scene: default gravity, attaching the
 * server to a tree and detaching it, creating classes by name, and layer numbers. These are plain
 * tests that build their own server and tree instead of using the shared fixture, because the
 * server's lifetime is itself under test. Refused input is expected to leave the previous state as
 * it was.
 */
#include "engine/core/class_db.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/register_physics_types.hpp"
#include "engine/scene/project_settings.hpp"
#include "physics_fixture.hpp"

namespace eg::test {
namespace {

TEST(PhysicsSettings, DefaultGravityTakesOnlyPositiveWholeNumbers) {
    // taken is the expected return value and gravity the value read back afterwards, which stays 1
    // when the input is refused.
    struct Case {
        Variant value;
        bool taken;
        int64_t gravity;
    };
    const Case cases[] = {
        {Variant(int64_t{1}), true, 1},  {Variant(int64_t{3}), true, 3},  {Variant(2.0), true, 2},
        {Variant(int64_t{0}), false, 1}, {Variant(int64_t{-4}), false, 1}, {Variant(2.5), false, 1},
        {Variant(std::string("9")), false, 1}, {Variant(), false, 1},
    };
    for (const Case& c : cases) {
        // A new server for each case, so that a refused value shows the default 1 and not what an
        // earlier case stored. The float 2.0 is accepted because it is whole; 2.5 and the text "9"
        // are not.
        PhysicsServer2D server;
        ScopedLogSink quiet([](LogLevel, std::string_view) {});
        EXPECT_EQ(server.set_default_gravity(c.value), c.taken) << c.value.to_string();
        EXPECT_EQ(server.get_default_gravity(), c.gravity) << c.value.to_string();
    }
}

TEST(PhysicsSettings, GravityIsReadFromTheProjectSettings) {
    ProjectSettings settings;
    PhysicsServer2D server;
    server.load_settings(settings);
    EXPECT_EQ(server.get_default_gravity(), 1);
    settings.set(PhysicsServer2D::GRAVITY_SETTING, Variant(int64_t{4}));
    // Loading again must replace the value from the first load.
    server.load_settings(settings);
    EXPECT_EQ(server.get_default_gravity(), 4);
}

TEST(PhysicsSettings, ServerInstallsItselfAndLeavesCleanly) {
    auto tree = std::make_unique<SceneTree>();
    // This node exists before the server attaches, so attach has to pick up nodes already in the
    // tree as well as those added later.
    auto& early = tree->get_root().add_new_child<StaticBody2D>("early");  // already in the tree
    {
        PhysicsServer2D server;
        server.attach(*tree);
        EXPECT_EQ(PhysicsServer2D::of(tree.get()), &server);
        EXPECT_EQ(server.get_object_count(), 1);
        tree->get_root().add_new_child<Area2D>("late");
        EXPECT_EQ(server.get_object_count(), 2);
        (void)early;
    }
    // The server was destroyed at the end of the block while the tree lives on, so its destructor
    // must have withdrawn it from the tree.
    EXPECT_EQ(PhysicsServer2D::of(tree.get()), nullptr);
    tree->physics_step(1.0 / 60.0);  // no hook left behind

    // A server that outlives its tree detaches without touching it.
    PhysicsServer2D outliving;
    outliving.attach(*tree);
    // The tree goes first here, so detach must not follow a stale pointer to it.
    tree.reset();
    outliving.detach();
}

TEST(PhysicsSettings, ClassesAreRegisteredWithTheirSceneProperties) {
    ClassDB& db = ClassDB::singleton();
    // Registration comes before the loop, which creates each class by its name.
    register_physics_types(db);
    struct Case {
        const char* type;
        const char* property;
        Variant value;
    };
    const Case cases[] = {
        {"CircleShape2D", "radius", Variant(12.5)},
        {"RectangleShape2D", "size", Variant(Vector2(8, 4))},
        {"CollisionShape2D", "disabled", Variant(true)},
        {"StaticBody2D", "collision_layer", Variant(int64_t{6})},
        {"CharacterBody2D", "velocity", Variant(Vector2(3, -4))},
        {"CharacterBody2D", "collision_mask", Variant(int64_t{5})},
        {"Area2D", "monitoring", Variant(false)},
        {"Area2D", "input_pickable", Variant(false)},
        {"Area2D", "position", Variant(Vector2(7, 7))},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Object> o = db.instantiate(c.type);
        ASSERT_TRUE(o) << c.type;
        EXPECT_TRUE(o->set(c.property, c.value)) << c.type << "." << c.property;
        // Compared as text, which checks the value read back without naming each type's own
        // getter.
        EXPECT_EQ(o->get(c.property).to_string(), c.value.to_string()) << c.type << "." << c.property;
    }
    auto shape_node = db.instantiate("CollisionShape2D");
    auto circle = std::make_shared<CircleShape2D>();
    // The property takes a resource, so the pointer is cast to that base. Comparing pointers below
    // shows that the node shares the very same shape and holds no copy.
    EXPECT_TRUE(shape_node->set("shape", Variant(std::static_pointer_cast<Resource>(circle))));
    EXPECT_EQ(static_cast<CollisionShape2D&>(*shape_node).get_shape(), circle);
}

TEST(PhysicsSettings, LayerNumbersOutsideOneToThirtyTwoAreRefused) {
    StaticBody2D b;
    ScopedLogSink quiet([](LogLevel, std::string_view) {});
    b.set_collision_layer_value(32, true);
    // Layer n is bit n - 1, so layer 32 sets 0x80000000, and the default layer 1 adds the lowest
    // bit.
    EXPECT_EQ(b.get_collision_layer(), 0x80000001u);
    b.set_collision_layer_value(33, true);
    // Layer 0 would mean bit -1 and layer 33 bit 32. Shifting a 32-bit value by either is
    // undefined, so both must be refused before the shift.
    b.set_collision_layer_value(0, true);
    EXPECT_EQ(b.get_collision_layer(), 0x80000001u);
    EXPECT_FALSE(b.get_collision_layer_value(0));
    EXPECT_TRUE(b.get_collision_layer_value(32));
}

}  // namespace
}  // namespace eg::test
