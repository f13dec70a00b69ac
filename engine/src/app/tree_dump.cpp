/*
 * Turns a scene tree into nested dictionaries and writes them as pretty JSON. dump_tree records
 * the frame-wide state and then calls dump_node on the root, which recurses through the children.
 * Geometry, input and GUI are optional: without one, the keys that depend on it are left out.
 */
#include "engine/app/tree_dump.hpp"

#include <fstream>

#include "engine/app/node_geometry.hpp"
#include "engine/core/class_db.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/input/input.hpp"
#include "engine/json/json_writer.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/gui.hpp"

namespace eg {
namespace {

Variant dump_node(const Node& node, const NodeGeometry* geometry, const Gui* gui) {
    Dictionary d;
    d.set("name", node.get_name());
    d.set("type", std::string(node.get_class()));
    if (node.has_property("visible")) d.set("visible", node.get("visible"));
    if (node.has_property("position")) d.set("position", node.get("position"));
    if (geometry) {
        if (std::optional<Rect2> r = geometry->global_rect(node)) {
            d.set("global_rect", *r);
            // A control drawn but out of a finger's reach (under an open screen, paused) says so.
            const auto* control = object_cast<const Control>(&node);
            // Tested at the centre of the rectangle only, so a control covered just at its edges
            // still counts as reachable.
            if (gui && control && control->is_visible_in_tree() && control->get_mouse_filter() != MouseFilter::Ignore)
                d.set("covered", !gui->reaches(*control, r->center()));
        }
    }
    Dictionary props;
    const Dictionary& defaults = node.get_class_info().defaults();
    for (const PropertyInfo* p : node.get_class_info().all_properties()) {
        if (!p->getter) continue;
        Variant value = p->getter(node);
        // Only values that differ from the class default are written, which keeps the dump short.
        // A property with no recorded default is written whatever its value.
        if (defaults.has(p->name) && defaults.get(p->name) == value) continue;
        props.set(p->name, std::move(value));
    }
    d.set("properties", props);
    Array children;
    for (const Node* c : node.get_children()) children.push_back(dump_node(*c, geometry, gui));
    d.set("children", children);
    return d;
}

}  // namespace

Variant dump_tree(const SceneTree& tree, const NodeGeometry* geometry, int64_t frame) {
    Dictionary d;
    d.set("frame", frame);
    d.set("paused", tree.is_paused());
    Node* current = tree.get_current_scene();
    // The key is present even without a current scene; it then holds an empty Variant.
    d.set("current_scene", current ? Variant(current->get_name()) : Variant());
    // Where the game last saw the pointer: a test that moves the mouse can wait for the game
    // to have seen the move before it presses.
    if (const Input* input = tree.get_service<Input>()) d.set("pointer", input->get_mouse_position());
    d.set("tree", dump_node(tree.get_root(), geometry, tree.get_service<Gui>()));
    return d;
}

bool write_tree_dump(const SceneTree& tree, const NodeGeometry* geometry, int64_t frame, const std::string& path) {
    // Binary mode keeps line ends the same on each platform.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        log_error("Tree dump: cannot write '" + path + "'.");
        return false;
    }
    out << json::stringify_pretty(dump_tree(tree, geometry, frame)) << "\n";
    // Closing flushes the buffer, so a late failure such as a full disk shows in the check below.
    out.close();
    if (!out) {
        log_error("Tree dump: writing '" + path + "' failed.");
        return false;
    }
    return true;
}

}  // namespace eg
