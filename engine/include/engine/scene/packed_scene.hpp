// A scene: a reusable description of a tree of nodes, read from a scene file (JSON text) or
// packed from a live tree, and instanced into new trees.
//
// File form: { "root": NODE, "connections": [ {"from": "path", "signal": "pressed",
// "to": "path", "method": "name"} ] }, where NODE is { "name", "type" (a registered class) or
// "instance" (a scene path, extension optional), "properties": { name: value }, "groups": [...],
// "children": [NODE...], "parent": "path" (only for nodes added inside an instance) }.
// Values: numbers, text, [x, y] vectors, [r, g, b, a] or "#rrggbb" colours, [x, y, w, h]
// rectangles, and a path for a resource-typed property.
//
// Sections: SceneNodeData, SceneConnection, PackedScene.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/class_db.hpp"
#include "engine/core/node.hpp"
#include "engine/core/resource.hpp"

namespace eg {

class ResourceLoader;
class PackedScene;

// One node of a scene description.
struct SceneNodeData {
    std::string name;
    std::string type;                    // class name; empty for an instance
    std::string instance;                // scene path of an instance; empty for a plain node
    Ref<PackedScene> instance_scene;     // that scene, loaded
    std::string parent;                  // path from the enclosing node, for nodes inside an instance
    Dictionary properties;               // values already of the properties' types
    std::vector<std::string> groups;
    std::vector<SceneNodeData> children;
};

// A signal connection stored with a scene; paths are relative to the scene's root.
struct SceneConnection {
    std::string from;
    std::string signal;
    std::string to;
    std::string method;
    uint32_t flags = 0;
};

class PackedScene : public Resource {
    EG_CLASS(PackedScene, Resource)
public:
    PackedScene() = default;

    // Reads the scene file at `full_path` (packaged as `path`); sub-scenes and resources load
    // through `loader`. Null, with one error line naming the file and the fault, when the file
    // cannot be read, is not JSON, names an unknown type or property or a value of the wrong
    // kind, or instances a scene that does not load.
    static Ref<PackedScene> load_file(const std::string& path, const std::string& full_path, ResourceLoader& loader);
    // As load_file, from JSON text; `path` names the scene in error lines.
    static Ref<PackedScene> from_text(const std::string& text, const std::string& path, ResourceLoader& loader);
    // As load_file, from the parsed JSON value.
    static Ref<PackedScene> from_variant(const Variant& scene, const std::string& path, ResourceLoader& loader);

    // Stores `root` and every node it owns. A node that came from another scene (it has a scene
    // file path) is stored as an instance of that scene with the properties that differ from
    // that scene's; other nodes with the stored properties that differ from their class
    // defaults. Nodes not owned by `root` are skipped with their subtrees. `loader` finds the
    // sub-scenes to compare with; null compares instances with class defaults only.
    static Ref<PackedScene> pack(Node& root, ResourceLoader* loader = nullptr);

    // A new tree of this scene; its nodes are owned by its root, the nodes of sub-scene
    // instances by their instance roots, and the root records this scene's path. Null (with
    // an error) when the scene is empty. The caller owns the result.
    std::unique_ptr<Node> instantiate() const;

    // The scene in its file form, and as text (members in a readable order, two-space indent).
    Variant to_variant() const;
    std::string to_text() const;

    const SceneNodeData& get_root_data() const { return root_; }
    const std::vector<SceneConnection>& get_connections() const { return connections_; }
    // The class of the root node (through nested instances); null for an empty scene.
    const ClassInfo* root_class() const;
    // The root's values after instancing: its class defaults with the stored values on top.
    Dictionary root_values() const;
    // Nodes an instance makes, for diagnostics and benchmarks.
    size_t node_count() const;

private:
    SceneNodeData root_;
    std::vector<SceneConnection> connections_;
    bool empty_ = true;
};

}  // namespace eg
