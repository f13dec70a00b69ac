/*
 * Builds a live node tree from stored scene data, and turns that data back into a Variant or text.
 * instantiate makes the root, then adds children recursively, and connects signals last because
 * the connection paths are looked up in the finished tree. A node comes from its class factory or
 * from another scene, whose own instantiate runs first and whose values the outer data then
 * overrides. Building reads the stored data without changing it, so one scene can be instantiated
 * repeatedly.
 */
#include "engine/scene/packed_scene.hpp"

#include "engine/core/log.hpp"
#include "engine/json/json_writer.hpp"

namespace eg {
namespace {

// The node of `d` with its properties and groups, without the children the scene adds.
std::unique_ptr<Node> make_node(const SceneNodeData& d, const std::string& scene_path) {
    std::unique_ptr<Node> node;
    if (d.instance_scene) {
        node = d.instance_scene->instantiate();
    } else if (const ClassInfo* info = ClassDB::singleton().find(d.type); info && info->factory) {
        std::unique_ptr<Object> made = info->factory();
        node.reset(static_cast<Node*>(made.release()));  // checked to be a node type at load
    }
    if (!node) return nullptr;
    node->set_name(d.name);
    // Set after construction, so these values replace class defaults or those of the sub-scene. A
    // property that fails is logged and the node is kept.
    for (const auto& [key, value] : d.properties)
        if (!node->set(key.as_string(), value))
            log_error("Scene '" + scene_path + "': cannot set '" + key.as_string() + "' of '" + d.name + "'.");
    for (const std::string& g : d.groups) node->add_to_group(g);
    return node;
}

// Appends the children `d` lists under `self`, owned by `owner` (the root being built).
void add_children(Node& self, const SceneNodeData& d, Node& owner, const std::string& scene_path) {
    for (const SceneNodeData& c : d.children) {
        // The parent path starts at self and can lead into a sub-scene's nodes or to a sibling
        // added earlier in this loop; a later sibling isn't there yet.
        Node* at = c.parent.empty() ? &self : self.get_node(c.parent);
        if (!at) {
            log_error("Scene '" + scene_path + "': no node '" + c.parent + "' under '" + d.name + "' for '" + c.name + "'.");
            continue;
        }
        std::unique_ptr<Node> child = make_node(c, scene_path);
        if (!child) continue;
        Node& ref = at->add_child(std::move(child));
        // Nodes inside a sub-scene keep that scene's root as owner; only the nodes listed here
        // belong to the outer root.
        ref.set_owner(&owner);
        add_children(ref, c, owner, scene_path);
    }
}

size_t count(const SceneNodeData& d) {
    // A sub-scene's count includes its own root, which is this node, so nothing is added for it: 5
    // nodes there and 2 plain children give 7.
    size_t n = d.instance_scene ? d.instance_scene->node_count() : 1;
    for (const SceneNodeData& c : d.children) n += count(c);
    return n;
}

Variant node_to_variant(const SceneNodeData& d) {
    Dictionary out;
    out.set("name", d.name);
    // A sub-scene is written as a reference, not expanded into its nodes.
    if (!d.instance.empty()) out.set("instance", d.instance);
    else out.set("type", d.type);
    if (!d.parent.empty()) out.set("parent", d.parent);
    if (!d.properties.empty()) out.set("properties", d.properties);
    if (!d.groups.empty()) {
        Array groups;
        for (const std::string& g : d.groups) groups.emplace_back(g);
        out.set("groups", groups);
    }
    if (!d.children.empty()) {
        Array children;
        for (const SceneNodeData& c : d.children) children.push_back(node_to_variant(c));
        out.set("children", children);
    }
    return out;
}

}  // namespace

EG_REGISTER_CLASS(PackedScene) {
    b.method("get_node_count", &PackedScene::node_count);
}

std::unique_ptr<Node> PackedScene::instantiate() const {
    if (empty_) {
        log_error("PackedScene '" + get_path() + "': the scene is empty.");
        return nullptr;
    }
    std::unique_ptr<Node> root = make_node(root_, get_path());
    if (!root) return nullptr;
    add_children(*root, root_, *root, get_path());
    if (!get_path().empty()) root->set_scene_file_path(get_path());
    for (const SceneConnection& c : connections_) {
        Node* from = root->get_node(c.from);
        Node* to = root->get_node(c.to);
        SignalBase* signal = from ? from->find_signal(c.signal) : nullptr;
        if (signal && to && signal->is_connected_by_name(to, c.method)) continue;  // a sub-scene made it
        // A failed connection is logged and passed over, and the tree is still returned.
        if (!from || !to || !signal || signal->connect_by_name(to, c.method, c.flags) != Error::OK)
            log_error("Scene '" + get_path() + "': cannot connect '" + c.from + "' " + c.signal + " to '" + c.to + "' " +
                      c.method + ".");
    }
    return root;
}

const ClassInfo* PackedScene::root_class() const {
    if (empty_) return nullptr;
    // Follows nested scenes down to the one whose root names a class.
    if (root_.instance_scene) return root_.instance_scene->root_class();
    return ClassDB::singleton().find(root_.type);
}

Dictionary PackedScene::root_values() const {
    Dictionary out;
    if (root_.instance_scene) {
        out = root_.instance_scene->root_values();
    } else if (const ClassInfo* info = root_class()) {
        out = info->defaults();
    }
    // Applied last, so the outermost scene wins: a default of 1, set to 2 in the sub-scene and 3
    // here, comes out as 3.
    for (const auto& [k, v] : root_.properties) out.set(k, v);
    return out;
}

size_t PackedScene::node_count() const { return empty_ ? 0 : count(root_); }

Variant PackedScene::to_variant() const {
    Dictionary out;
    out.set("root", node_to_variant(root_));
    if (!connections_.empty()) {
        Array list;
        for (const SceneConnection& c : connections_) {
            Dictionary d{{"from", c.from}, {"signal", c.signal}, {"to", c.to}, {"method", c.method}};
            if (c.flags) d.set("flags", static_cast<int64_t>(c.flags));
            list.push_back(d);
        }
        out.set("connections", list);
    }
    return out;
}

std::string PackedScene::to_text() const { return json::stringify_pretty(to_variant()); }

}  // namespace eg
