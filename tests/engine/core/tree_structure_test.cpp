// The node tree's structure: lifecycle order, sibling names, paths and owned-node searches.
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/core/timer.hpp"
#include "test_nodes.hpp"

namespace eg_test {
namespace {

using eg::Node;
using eg::SceneTree;

// A scene "Main" with children A (with A1, A2) and B, built outside the tree.
std::unique_ptr<RecordingNode> make_scene(Journal& j) {
    auto main = make_node("Main", j);
    auto& a = main->add_child(make_node("A", j));
    a.add_child(make_node("A1", j));
    a.add_child(make_node("A2", j));
    main->add_child(make_node("B", j));
    return main;
}

TEST(TreeLifecycle, EnterParentFirstReadyChildrenFirstExitChildrenFirst) {
    Journal j;
    SceneTree tree;
    tree.set_current_scene(make_scene(j));
    EXPECT_EQ(j, (Journal{"enter:Main", "enter:A", "enter:A1", "enter:A2", "enter:B",
                          "ready:A1", "ready:A2", "ready:A", "ready:B", "ready:Main"}));
    j.clear();
    tree.set_current_scene(nullptr);
    EXPECT_EQ(j, (Journal{"exit:B", "exit:A2", "exit:A1", "exit:A", "exit:Main"}));
}

TEST(TreeLifecycle, ReadySeesChildrenReadyAndRunsOnce) {
    Journal j;
    SceneTree tree;
    auto scene = make_scene(j);
    Node* a = scene->get_node("A");
    bool child_ready_first = false;
    a->ready.connect([&] { child_ready_first = a->get_child(0)->is_node_ready(); });
    tree.set_current_scene(std::move(scene));
    EXPECT_TRUE(child_ready_first);
    // Taken out and put back: enters again, but ready does not run twice.
    std::unique_ptr<Node> taken = a->get_parent()->remove_child(*a);
    j.clear();
    tree.get_current_scene()->add_child(std::move(taken));
    EXPECT_EQ(j, (Journal{"enter:A", "enter:A1", "enter:A2"}));
}

TEST(TreeStructure, SiblingNameClashesAreRenamed) {
    Node parent;
    struct Case {
        const char* wanted;
        const char* expected;
    } cases[] = {
        {"Item", "Item"}, {"Item", "Item2"}, {"Item", "Item3"}, {"Item2", "Item4"},
        {"Box9", "Box9"}, {"Box9", "Box10"},
        {"N99999999999999999999", "N99999999999999999999"},
        {"N99999999999999999999", "N999999999999999999992"},
    };
    for (const Case& c : cases) {
        auto n = std::make_unique<Node>();
        n->set_name(c.wanted);
        EXPECT_EQ(parent.add_child(std::move(n)).get_name(), c.expected) << c.wanted;
    }
    // Renaming onto a sibling's name is resolved too; keeping one's own name is not a clash.
    Node* first = parent.get_child(0);
    first->set_name("Box9");
    EXPECT_EQ(first->get_name(), "Box11");
    first->set_name("Box11");
    EXPECT_EQ(first->get_name(), "Box11");
    // An unnamed node takes its class name.
    EXPECT_EQ(parent.add_child(std::make_unique<eg::Timer>()).get_name(), "Timer");
}

// The name index follows every change of a child's name or place: a freed name is handed out
// again, first free number first, and lookups by path see the names as they are now.
TEST(TreeStructure, TheNameIndexFollowsRenamesRemovalsFreesAndMoves) {
    SceneTree tree;
    tree.set_current_scene(std::make_unique<Node>());
    Node& parent = *tree.get_current_scene();
    std::vector<Node*> made;
    for (int i = 0; i < 1000; ++i) made.push_back(&parent.add_child(std::make_unique<Node>()));
    EXPECT_EQ(made[0]->get_name(), "Node");
    EXPECT_EQ(made[999]->get_name(), "Node1000");
    auto add = [&] { return parent.add_child(std::make_unique<Node>()).get_name(); };

    std::unique_ptr<Node> taken = parent.remove_child(*made[499]);  // "Node500"
    EXPECT_EQ(parent.get_node("Node500"), nullptr);
    EXPECT_EQ(add(), "Node500");
    EXPECT_EQ(add(), "Node1001");
    made[99]->set_name("Renamed");  // "Node100"
    EXPECT_EQ(parent.get_node("Renamed"), made[99]);
    EXPECT_EQ(parent.get_node("Node100"), nullptr);
    made[299]->queue_free();  // "Node300"
    tree.flush_end_of_frame();
    EXPECT_EQ(parent.get_node("Node300"), nullptr);
    EXPECT_EQ(add(), "Node100");  // the lowest free number first
    EXPECT_EQ(add(), "Node300");
    EXPECT_EQ(add(), "Node1002");
    parent.move_child(*made[9], 0);
    EXPECT_EQ(parent.get_node("Node10"), made[9]);
    made[0]->set_name("Node");  // its own name is no clash
    EXPECT_EQ(made[0]->get_name(), "Node");
    // The child taken out keeps its name and may come back only under a free one.
    EXPECT_EQ(taken->get_name(), "Node500");
    EXPECT_EQ(parent.add_child(std::move(taken)).get_name(), "Node1003");
    // A name whose number was too long to count on frees its numbered form as well.
    Node& long_one = parent.add_new_child<Node>("N99999999999999999999");
    Node& long_two = parent.add_new_child<Node>("N99999999999999999999");
    EXPECT_EQ(long_two.get_name(), "N999999999999999999992");
    parent.remove_child(long_two).reset();
    EXPECT_EQ(parent.add_new_child<Node>("N99999999999999999999").get_name(), "N999999999999999999992");
    EXPECT_EQ(parent.get_node("N99999999999999999999"), &long_one);
}

TEST(TreeStructure, RefusesBadChildren) {
    eg::ScopedLogSink quiet([](eg::LogLevel, std::string_view) {});
    Node parent;
    EXPECT_EQ(&parent.add_child(nullptr), &parent);
    Node& child = parent.add_new_child<Node>("child");
    Node other;
    EXPECT_EQ(other.remove_child(child), nullptr);
    EXPECT_EQ(child.get_parent(), &parent);
}

TEST(TreeStructure, GetNodeWalksPaths) {
    Journal j;
    SceneTree tree;
    tree.add_autoload(make_node("Global", j));
    tree.set_current_scene(make_scene(j));
    Node* main = tree.get_current_scene();
    Node* a1 = main->get_node("A/A1");
    ASSERT_NE(a1, nullptr);
    struct Case {
        const Node* from;
        const char* path;
        const char* expected;  // path of the result, or null
    } cases[] = {
        {main, "A/A2", "/root/Main/A/A2"},
        {a1, "..", "/root/Main/A"},
        {a1, "../../B", "/root/Main/B"},
        {a1, ".", "/root/Main/A/A1"},
        {a1, "/root/Global", "/root/Global"},
        {main, "/root/Main/A", "/root/Main/A"},
        {main, "A//A1/", "/root/Main/A/A1"},
        {main, "C", nullptr},
        {main, "A/A1/deeper", nullptr},
        {main, "/other/Main", nullptr},
        {&tree.get_root(), "..", nullptr},
    };
    for (const Case& c : cases) {
        Node* found = c.from->get_node(c.path);
        if (!c.expected) {
            EXPECT_EQ(found, nullptr) << c.path;
        } else {
            ASSERT_NE(found, nullptr) << c.path;
            EXPECT_EQ(found->get_path(), c.expected) << c.path;
        }
    }
    // The root scene comes after the autoloads.
    EXPECT_EQ(tree.get_root().get_child(0)->get_name(), "Global");
    EXPECT_EQ(tree.get_root().get_child(1), main);
}

// Scene "S": owned children X (owning its child Y), an unowned U holding an owned Z, and Timer T.
struct SearchFixture : ::testing::Test {
    Journal j;
    std::unique_ptr<Node> scene = std::make_unique<Node>();
    Node* x = nullptr;
    Node* z = nullptr;
    void SetUp() override {
        scene->set_name("S");
        x = &scene->add_new_child<Node>("X");
        Node& y = x->add_new_child<Node>("Target");
        Node& u = scene->add_new_child<Node>("U");
        z = &u.add_new_child<Node>("Target");
        Node& t = scene->add_new_child<eg::Timer>("T");
        Node& last = scene->add_new_child<Node>("Target");
        x->set_owner(scene.get());
        y.set_owner(scene.get());
        z->set_owner(scene.get());  // owned, but under an unowned node
        t.set_owner(scene.get());
        last.set_owner(scene.get());
    }
};

TEST_F(SearchFixture, ByNameIsDepthFirstAndSkipsUnownedSubtrees) {
    Node* found = scene->find_child("Target");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->get_parent(), x);  // X's child comes before the later sibling
    x->get_child(0)->set_name("Other");
    found = scene->find_child("Target");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->get_parent(), scene.get());  // Z under the unowned U is never seen
    EXPECT_EQ(scene->find_child("U"), nullptr);
    EXPECT_EQ(scene->find_child("S"), nullptr);  // the node itself is not a descendant
}

TEST_F(SearchFixture, ByKindIncludesDerivedClassesInTreeOrder) {
    std::vector<Node*> timers = scene->find_children_by_kind("Timer");
    ASSERT_EQ(timers.size(), 1u);
    EXPECT_EQ(timers[0]->get_name(), "T");
    std::vector<Node*> nodes = scene->find_children_by_kind("Node");
    std::vector<std::string> names;
    for (Node* n : nodes) names.push_back(n->get_name());
    EXPECT_EQ(names, (std::vector<std::string>{"X", "Target", "T", "Target"}));
}

TEST(TreeOwner, OwnerMustBeAnAncestorAndIsClearedOnRemoval) {
    eg::ScopedLogSink quiet([](eg::LogLevel, std::string_view) {});
    Node root;
    Node& a = root.add_new_child<Node>("a");
    Node& b = a.add_new_child<Node>("b");
    Node& c = b.add_new_child<Node>("c");
    Node& stranger = root.add_new_child<Node>("stranger");
    b.set_owner(&stranger);
    EXPECT_EQ(b.get_owner(), nullptr);
    b.set_owner(&root);
    c.set_owner(&b);
    std::unique_ptr<Node> taken = a.remove_child(b);
    EXPECT_EQ(taken->get_owner(), nullptr);      // its owner stayed behind
    EXPECT_EQ(c.get_owner(), taken.get());       // owners inside the subtree are kept
}

}  // namespace
}  // namespace eg_test
