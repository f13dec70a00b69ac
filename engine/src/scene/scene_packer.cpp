// Packing a live tree into a PackedScene: the root and the nodes it owns; instances of other
// scenes as references with their own differences on top.
#include <vector>

#include "engine/core/log.hpp"
#include "engine/scene/packed_scene.hpp"
#include "engine/scene/resource_loader.hpp"

namespace eg {
namespace {

struct Packer {
    Node& root;
    ResourceLoader* loader;
    // Instance roots stored whole (their scene could not be referred to): the nodes they own
    // are stored with them, as if the packed root owned them.
    std::vector<const Node*> whole;
    bool stored_with_root(const Node& n) const {
        const Node* owner = n.get_owner();
        if (owner == &root) return true;
        for (const Node* w : whole)
            if (owner == w) return true;
        return false;
    }
};

// Stored properties of `node` that differ from `baseline`.
Dictionary differences(const Node& node, const Dictionary& baseline) {
    Dictionary out;
    for (const PropertyInfo* p : node.get_class_info().all_properties()) {
        if (!p->stored || !p->getter || !p->setter) continue;
        Variant value = p->getter(node);
        const Variant& base = baseline.get(p->name);
        if (baseline.has(p->name) && value == base) continue;
        if (!baseline.has(p->name) && value.is_nil()) continue;
        out.set(p->name, std::move(value));
    }
    return out;
}

void pack_children(const Node& node, const std::string& prefix, SceneNodeData& out, Packer& k);

// Packs `node`; `as_instance` when it came from another scene (its own nodes are not stored).
SceneNodeData pack_node(Node& node, Packer& k, bool is_root) {
    SceneNodeData d;
    d.name = node.get_name();
    const std::string& scene = node.get_scene_file_path();
    Ref<PackedScene> source;
    if (!is_root && !scene.empty() && k.loader) source = k.loader->load_as<PackedScene>(scene);
    if (!is_root && !scene.empty()) {
        d.instance = scene;
        d.instance_scene = source;
        d.properties = differences(node, source ? source->root_values() : node.get_class_info().defaults());
        if (!source) {
            d.instance.clear();  // without the scene to refer to, store it whole
            d.type = std::string(node.get_class());
            k.whole.push_back(&node);
        }
    } else {
        d.type = std::string(node.get_class());
        d.properties = differences(node, node.get_class_info().defaults());
    }
    const std::set<std::string>* base_groups = nullptr;
    std::set<std::string> source_groups;
    if (d.instance_scene) {
        for (const std::string& g : d.instance_scene->get_root_data().groups) source_groups.insert(g);
        base_groups = &source_groups;
    }
    for (const std::string& g : node.get_groups())
        if (!base_groups || !base_groups->count(g)) d.groups.push_back(g);
    if (d.instance_scene) {
        // Nodes the outer scene added inside the instance: anywhere below, owned by the root.
        pack_children(node, "", d, k);
    } else {
        for (Node* c : node.get_children())
            if (k.stored_with_root(*c)) d.children.push_back(pack_node(*c, k, false));
    }
    return d;
}

void pack_children(const Node& node, const std::string& prefix, SceneNodeData& out, Packer& k) {
    for (Node* c : node.get_children()) {
        if (k.stored_with_root(*c)) {
            SceneNodeData child = pack_node(*c, k, false);
            child.parent = prefix;
            out.children.push_back(std::move(child));
        } else if (c->get_owner()) {
            // Part of the instance itself: look deeper for added nodes.
            pack_children(*c, prefix.empty() ? c->get_name() : prefix + "/" + c->get_name(), out, k);
        }
    }
}

}  // namespace

Ref<PackedScene> PackedScene::pack(Node& root, ResourceLoader* loader) {
    Packer k{root, loader, {}};
    auto scene = std::make_shared<PackedScene>();
    scene->root_ = pack_node(root, k, true);
    // Connections between stored nodes that were made by name survive the packing.
    std::vector<Node*> stack{&root};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        for (SignalBase* s : n->get_signal_list()) {
            for (const auto& record : s->connections()) {
                Node* target = dynamic_cast<Node*>(record->target.get());
                if (!record->variant_call || !target) continue;
                if (target != &root && target->get_owner() != &root) continue;
                scene->connections_.push_back({n == &root ? "." : root.get_path_to(*n), std::string(s->name()),
                                               target == &root ? "." : root.get_path_to(*target), record->method,
                                               record->flags});
            }
        }
        for (Node* c : n->get_children())
            if (c->get_owner() == &root) stack.push_back(c);
    }
    scene->empty_ = false;
    return scene;
}

}  // namespace eg
