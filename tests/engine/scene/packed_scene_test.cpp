// Scene files: loading, instancing with owners, packing a live tree back, and broken files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/scene/packed_scene.hpp"
#include "scene_test_types.hpp"

namespace eg_test {
namespace {

using eg::Node;
using eg::PackedScene;
using eg::Ref;
using eg::Vector2;

std::vector<std::string> child_names(const Node& n) {
    std::vector<std::string> out;
    for (Node* c : n.get_children()) out.push_back(c->get_name());
    return out;
}

struct SceneFixture : ::testing::Test {
    std::unique_ptr<eg::ResourceLoader> loader = make_fixture_loader();
};

TEST_F(SceneFixture, InstanceOwnsItsNodesAndSubInstancesOwnTheirs) {
    Ref<PackedScene> world = loader->load_as<PackedScene>("world");
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(loader->load("world.scene"), world);  // cached per path, extension supplied
    std::unique_ptr<Node> root = world->instantiate();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->get_scene_file_path(), "world.scene");
    EXPECT_EQ(child_names(*root), (std::vector<std::string>{"Tiles", "Agent"}));
    auto* agent = root->get_node_as<SceneTestNode>("Agent");
    ASSERT_NE(agent, nullptr);
    EXPECT_EQ(agent->get_owner(), root.get());
    EXPECT_EQ(agent->get_scene_file_path(), "sub_agent.scene");
    EXPECT_EQ(agent->get_position(), Vector2(272, 536));  // the outer scene's value on top
    EXPECT_EQ(agent->get_label(), "agent");               // the sub-scene's own value kept
    EXPECT_TRUE(agent->is_in_group("agents"));
    EXPECT_TRUE(root->get_node("Tiles")->is_in_group("ground"));
    Node* joystick = root->get_node("Agent/Agent_UI/Joystick");
    ASSERT_NE(joystick, nullptr);
    EXPECT_EQ(joystick->get_owner(), agent);
    EXPECT_EQ(root->get_node("Agent/Sprite")->get_owner(), agent);
    EXPECT_EQ(static_cast<SceneTestNode*>(root->get_node("Agent/Sprite"))->get_tint(), eg::Color::from_rgba8(255, 128, 0));
    EXPECT_EQ(static_cast<SceneTestNode*>(joystick)->get_area(), eg::Rect2(0, 0, 50, 50));
    // The search by name reaches into the instance: every node there has an owner.
    EXPECT_EQ(root->find_child("Joystick"), joystick);
    // The sub-scene's connection was made on its instance.
    static_cast<SceneTestNode*>(root->get_node("Agent/Sprite"))->poked.emit();
    EXPECT_EQ(agent->get_count(), 1);
    EXPECT_EQ(world->node_count(), 6u);
}

TEST_F(SceneFixture, PackThenInstanceKeepsOrderOwnersAndOverrides) {
    std::unique_ptr<Node> world = loader->load_as<PackedScene>("world")->instantiate();
    auto* agent = world->get_node_as<SceneTestNode>("Agent");
    agent->set_position(Vector2(10, 20));
    // A second instance appended and owned by the root, as world composition does.
    std::unique_ptr<Node> dove = loader->load_as<PackedScene>("sub_agent")->instantiate();
    dove->set_name("Dove");
    static_cast<SceneTestNode*>(dove.get())->set_position(Vector2(272, 400));
    Node& dove_ref = world->add_child(std::move(dove));
    dove_ref.set_owner(world.get());
    // A node the outer scene adds inside the instance, and a helper nobody owns.
    Node& extra = world->get_node("Agent/Agent_UI")->add_new_child<SceneTestNode>("Extra");
    extra.set_owner(world.get());
    static_cast<SceneTestNode&>(extra).set_label("added");
    world->add_new_child<Node>("Helper");
    // Changes inside an instance that the outer scene does not own are not its to store.
    world->get_node_as<SceneTestNode>("Agent/Sprite")->set_label("runtime");

    Ref<PackedScene> packed = PackedScene::pack(*world, loader.get());
    ASSERT_NE(packed, nullptr);
    const eg::SceneNodeData& agent_data = packed->get_root_data().children[1];
    EXPECT_EQ(agent_data.instance, "sub_agent.scene");
    EXPECT_EQ(agent_data.properties.size(), 1u);  // only the position differs
    EXPECT_EQ(agent_data.properties.get("position"), eg::Variant(Vector2(10, 20)));

    for (int round = 0; round < 2; ++round) {
        std::unique_ptr<Node> again = packed->instantiate();
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(child_names(*again), (std::vector<std::string>{"Tiles", "Agent", "Dove"}));
        auto* a = again->get_node_as<SceneTestNode>("Agent");
        auto* d = again->get_node_as<SceneTestNode>("Dove");
        ASSERT_TRUE(a && d);
        EXPECT_EQ(a->get_position(), Vector2(10, 20));
        EXPECT_EQ(d->get_position(), Vector2(272, 400));
        EXPECT_EQ(a->get_owner(), again.get());
        EXPECT_EQ(d->get_owner(), again.get());
        EXPECT_EQ(again->get_node("Agent/Sprite")->get_owner(), a);
        EXPECT_EQ(again->get_node_as<SceneTestNode>("Agent/Sprite")->get_label(), "");
        Node* added = again->get_node("Agent/Agent_UI/Extra");
        ASSERT_NE(added, nullptr);
        EXPECT_EQ(added->get_owner(), again.get());
        EXPECT_EQ(static_cast<SceneTestNode*>(added)->get_label(), "added");
        EXPECT_EQ(again->get_node("Helper"), nullptr);
        EXPECT_TRUE(again->get_node("Tiles")->is_in_group("ground"));
        // The text form reads back to the same scene.
        packed = PackedScene::from_text(packed->to_text(), "packed.scene", *loader);
        ASSERT_NE(packed, nullptr);
    }
}

TEST_F(SceneFixture, ResourcePropertiesLoadThroughTheLoader) {
    Ref<PackedScene> scene = loader->load_as<PackedScene>("with_resource");
    ASSERT_NE(scene, nullptr);
    std::unique_ptr<Node> a = scene->instantiate();
    std::unique_ptr<Node> b = scene->instantiate();
    auto icon = static_cast<SceneTestNode*>(a.get())->get_icon();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->text, "star\n");
    EXPECT_EQ(icon, static_cast<SceneTestNode*>(b.get())->get_icon());  // shared, loaded once
    EXPECT_EQ(icon->get_path(), "icons/star.txt");
}

struct BrokenCase {
    const char* path;
    const char* fault;  // a piece of the one error line
};

class BrokenScenes : public SceneFixture, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenScenes, GiveOneErrorLineAndNoScene) {
    std::vector<std::string> errors;
    eg::ScopedLogSink sink([&](eg::LogLevel level, std::string_view m) {
        if (level == eg::LogLevel::Error) errors.emplace_back(m);
    });
    const BrokenCase& c = GetParam();
    EXPECT_EQ(loader->load(c.path), nullptr);
    ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "" : errors[0]);
    EXPECT_NE(errors[0].find(std::string(c.path)), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.fault), std::string::npos) << errors[0];
    // A second try fails the same way; nothing broken was cached.
    EXPECT_EQ(loader->load(c.path), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Table, BrokenScenes, ::testing::Values(
    BrokenCase{"no_such_file.scene", "not found"},
    BrokenCase{"not_json.scene", "not JSON"},
    BrokenCase{"unknown_type.scene", "unknown type 'NoSuchNodeType'"},
    BrokenCase{"unknown_property.scene", "no property 'no_such_property'"},
    BrokenCase{"wrong_value.scene", "expects [x, y]"},
    // Past a float's range the value would be infinite and the scene would not save again.
    BrokenCase{"huge_vector.scene", "expects [x, y]"},
    BrokenCase{"huge_count.scene", "expects a whole number"},
    // The root has no node to stand in for it.
    BrokenCase{"root_missing_instance.scene", "no_such_scene.scene"},
    BrokenCase{"icons/star.unknown", "no loader"}));

// What stands in a scene's place is named, never reported as a missing file, and nothing
// waits on a FIFO or reads a huge file.
TEST(SceneFiles, AnUnreadableSceneNamesTheCause) {
    std::string root = (std::filesystem::temp_directory_path() / "eg-scenes-XXXXXX").string();
    ASSERT_NE(::mkdtemp(root.data()), nullptr);
    std::filesystem::create_directory(root + "/folder.scene");
    ASSERT_EQ(::mkfifo((root + "/fifo.scene").c_str(), 0600), 0);
    std::ofstream(root + "/huge.scene").close();
    ASSERT_EQ(::truncate((root + "/huge.scene").c_str(), off_t{100} << 30), 0);
    eg::ResourceLoader loader(root);
    const std::pair<const char*, const char*> cases[] = {
        {"folder", "not a regular file (a folder)"},
        {"fifo", "not a regular file (a FIFO)"},
        {"huge", "the file is 100 GB, more than the 16 MB a scene or settings file may have"},
    };
    for (const auto& [path, cause] : cases) {
        std::vector<std::string> errors;
        eg::ScopedLogSink sink([&](eg::LogLevel level, std::string_view m) {
            if (level == eg::LogLevel::Error) errors.emplace_back(m);
        });
        EXPECT_EQ(loader.load(path), nullptr) << path;
        ASSERT_EQ(errors.size(), 1u) << path;
        EXPECT_NE(errors[0].find(cause), std::string::npos) << errors[0];
        EXPECT_EQ(errors[0].find("not found"), std::string::npos) << errors[0];
    }
    std::filesystem::remove_all(root);
}

// A sub-scene or resource that does not load leaves out only its node or property.
struct PartlyBrokenCase {
    const char* path;
    std::vector<std::string> children;       // of the root, as loaded
    std::vector<std::string> error_pieces;   // each in one of the error lines
};

class PartlyBrokenScenes : public SceneFixture, public ::testing::WithParamInterface<PartlyBrokenCase> {};

TEST_P(PartlyBrokenScenes, LoadWithoutTheBrokenPartAndSayWhy) {
    std::vector<std::string> errors;
    eg::ScopedLogSink sink([&](eg::LogLevel level, std::string_view m) {
        if (level == eg::LogLevel::Error) errors.emplace_back(m);
    });
    const PartlyBrokenCase& c = GetParam();
    Ref<PackedScene> scene = loader->load_as<PackedScene>(c.path);
    ASSERT_NE(scene, nullptr);
    std::unique_ptr<Node> root = scene->instantiate();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(child_names(*root), c.children);
    for (const std::string& piece : c.error_pieces) {
        bool found = false;
        for (const std::string& e : errors) found = found || e.find(piece) != std::string::npos;
        EXPECT_TRUE(found) << piece;
    }
    // It writes back and reads again, without the broken part.
    EXPECT_NE(PackedScene::from_text(scene->to_text(), "again.scene", *loader), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Table, PartlyBrokenScenes, ::testing::Values(
    PartlyBrokenCase{"missing_instance.scene", {"Kept"},
                     {"no_such_scene.scene", "missing_instance.scene': root/R/Gone: instance 'no_such_scene' did not load; the node is left out"}},
    PartlyBrokenCase{"missing_resource.scene", {},
                     {"icons/none.txt", "property 'icon': resource 'icons/none.txt' did not load; the property keeps its default"}},
    // A cycle is cut where it closes.
    PartlyBrokenCase{"self_instance.scene", {}, {"cycle", "the node is left out"}},
    PartlyBrokenCase{"cycle_a.scene", {"B"}, {"cycle", "the node is left out"}}));

TEST_F(SceneFixture, AResourceThatDoesNotLoadLeavesThePropertyAtItsDefault) {
    Ref<PackedScene> scene = loader->load_as<PackedScene>("missing_resource");
    ASSERT_NE(scene, nullptr);
    std::unique_ptr<Node> root = scene->instantiate();
    auto* node = dynamic_cast<SceneTestNode*>(root.get());
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->get_icon(), nullptr);
}

TEST_F(SceneFixture, AScenePackedFromATypeOutsideTheRegistryStillInstances) {
    Node root;
    root.set_name("Root");
    Node& child = root.add_new_child<SceneTestNode>("Child");
    child.set_owner(&root);
    Ref<PackedScene> packed = PackedScene::pack(root);
    std::unique_ptr<Node> again = packed->instantiate();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->get_scene_file_path(), "");
    EXPECT_NE(again->get_node_as<SceneTestNode>("Child"), nullptr);
}

}  // namespace
}  // namespace eg_test
