// Groups: the tree lists the nodes of a group that are in it, in tree order.
#include <gtest/gtest.h>

#include "test_nodes.hpp"

namespace eg_test {
namespace {

using eg::Node;
using eg::SceneTree;

TEST(Groups, TheTreeListsAGroupsNodesInTreeOrder) {
    SceneTree tree;
    Node& root = tree.get_root();
    Node& a = root.add_new_child<Node>("a");
    Node& a1 = a.add_new_child<Node>("a1");
    Node& b = root.add_new_child<Node>("b");
    Node& b1 = b.add_new_child<Node>("b1");
    for (Node* n : {&b1, &a1, &b, &a}) n->add_to_group("birds");
    a1.add_to_group("fish");
    EXPECT_EQ(tree.get_nodes_in_group("birds"), (std::vector<Node*>{&a, &a1, &b, &b1}));
    EXPECT_EQ(tree.get_nodes_in_group("fish"), (std::vector<Node*>{&a1}));
    EXPECT_TRUE(tree.get_nodes_in_group("cats").empty());

    // A node that leaves the group or the tree is no longer listed; it keeps its other groups.
    a.remove_from_group("birds");
    std::unique_ptr<Node> gone = root.remove_child(b);
    EXPECT_EQ(tree.get_nodes_in_group("birds"), (std::vector<Node*>{&a1}));
    EXPECT_TRUE(gone->is_in_group("birds"));
    EXPECT_TRUE(a1.is_in_group("fish"));
    root.add_child(std::move(gone));
    EXPECT_EQ(tree.get_nodes_in_group("birds"), (std::vector<Node*>{&a1, &b, &b1}));
}

}  // namespace
}  // namespace eg_test
