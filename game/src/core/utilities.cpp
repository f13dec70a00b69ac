/*
 * Switches the mouse pointer and this node's input handling on and off, and writes diagnostic
 * reports about the running game to the log as warnings. debug_all runs debug_json and then
 * debug_nodes, which ends with the performance report that debug_monitor gives alone. The list
 * helpers turn what an object tells about itself into an Array, and Variant turns that into text.
 * Services are fetched from the scene tree on each call and may be missing, so the reports fall
 * back on a zero, an empty list or a placeholder, or leave the line out.
 */
#include "core/utilities.hpp"

#include <cmath>
#include <cstdio>

#include "core/game_master.hpp"
#include "engine/core/class_db.hpp"
#include "engine/core/log.hpp"
#include "engine/core/process_memory.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/core/signal.hpp"
#include "engine/input/input.hpp"
#include "engine/render/display_server.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/viewport.hpp"
#include "engine/scene/resource_loader.hpp"

namespace game {

// The single reports are not registered, so a call by name reaches them only through the grouped
// methods listed here.
EG_REGISTER_CLASS(Utilities) {
    b.method("disable_input", &Utilities::disable_input);
    b.method("enable_input", &Utilities::enable_input);
    b.method("debug_all", &Utilities::debug_all);
    b.method("debug_json", &Utilities::debug_json);
    b.method("debug_nodes", &Utilities::debug_nodes);
    b.method("debug_monitor", &Utilities::debug_monitor);
}

namespace {
using eg::Array;
using eg::Node;
using eg::Variant;

// Label and value are joined as they stand, so each label has to bring its own colon and space.
void warn(const std::string& label, const std::string& value) { eg::log_warning(label + value); }

Array property_list(const eg::Object& o) {
    Array out;
    for (const eg::PropertyInfo* p : o.get_class_info().all_properties()) out.emplace_back(p->name);
    return out;
}
Array signal_list(const eg::Object& o) {
    Array out;
    for (eg::SignalBase* s : o.get_signal_list()) out.emplace_back(std::string(s->name()));
    return out;
}
Array method_list(const eg::Object& o) {
    Array out;
    for (const eg::MethodInfo* m : o.get_class_info().all_methods()) out.emplace_back(m->name);
    return out;
}
Array incoming_list(const eg::Object& o) {
    Array out;
    for (const auto& c : o.get_incoming_connections()) {
        // The emitter may be something other than a Node, or no longer there; the cast then gives
        // null and a "?" stands in for its name. A line reads like "Button.pressed -> on_pressed".
        Node* emitter = dynamic_cast<Node*>(c.emitter.get());
        out.emplace_back((emitter ? emitter->get_name() : std::string("?")) + "." + c.signal + " -> " + c.method);
    }
    return out;
}
Array meta_list(const eg::Object& o) {
    Array out;
    for (const auto& k : o.get_meta_list()) out.emplace_back(k);
    return out;
}
}  // namespace

Utilities::Utilities() { set_name("Utilities"); }

// The two process flags belong to this node alone and are set even without a tree; other nodes
// keep theirs. The pointer is hidden through the Input service. enable_input reverses all three
// steps and does not remember what the state was before.
void Utilities::disable_input() {
    if (auto* input = get_tree() ? get_tree()->get_service<eg::Input>() : nullptr) input->set_mouse_visible(false);
    set_process_input(false);
    set_process_unhandled_input(false);
}

void Utilities::enable_input() {
    if (auto* input = get_tree() ? get_tree()->get_service<eg::Input>() : nullptr) input->set_mouse_visible(true);
    set_process_input(true);
    set_process_unhandled_input(true);
}

// Reports the tree's root first and then the current scene. Between two scenes only the TREE line
// appears, and outside a tree nothing is logged. The signal, method, incoming and meta reports
// below follow the same pattern.
void Utilities::debug_record_of_properties_usage() {
    if (!get_tree()) return;
    warn("TREE get_record_of_properties_usage: ", Variant(property_list(get_tree()->get_root())).to_string());
    if (Node* scene = get_tree()->get_current_scene())
        warn("SCENE get_record_of_properties_usage: ", Variant(property_list(*scene)).to_string());
}

void Utilities::debug_record_of_signal_usage() {
    if (!get_tree()) return;
    warn("TREE get_record_of_signal_usage: ", Variant(signal_list(get_tree()->get_root())).to_string());
    if (Node* scene = get_tree()->get_current_scene())
        warn("SCENE get_record_of_signal_usage: ", Variant(signal_list(*scene)).to_string());
}

void Utilities::debug_record_of_method_usage() {
    if (!get_tree()) return;
    warn("TREE get_record_of_method_usage: ", Variant(method_list(get_tree()->get_root())).to_string());
    if (Node* scene = get_tree()->get_current_scene())
        warn("SCENE get_record_of_method_usage: ", Variant(method_list(*scene)).to_string());
}

void Utilities::debug_record_of_incoming_signals() {
    if (!get_tree()) return;
    warn("TREE debug_record_of_incoming_signals: ", Variant(incoming_list(get_tree()->get_root())).to_string());
    if (Node* scene = get_tree()->get_current_scene())
        warn("SCENE debug_record_of_incoming_signals: ", Variant(incoming_list(*scene)).to_string());
}

void Utilities::debug_record_of_meta_usage() {
    if (!get_tree()) return;
    warn("TREE get_record_of_meta_usage: ", Variant(meta_list(get_tree()->get_root())).to_string());
    if (Node* scene = get_tree()->get_current_scene())
        warn("SCENE get_record_of_meta_usage: ", Variant(meta_list(*scene)).to_string());
}

void Utilities::debug_record_of_current_scene_group() {
    Node* scene = get_tree() ? get_tree()->get_current_scene() : nullptr;
    // The list stays empty when there is no scene, and the line is still logged. An empty list can
    // therefore mean either no groups or no scene.
    Array groups;
    if (scene)
        for (const auto& g : scene->get_groups()) groups.emplace_back(g);
    warn("SCENE get_record_of_current_scene_group: ", Variant(groups).to_string());
}

void Utilities::debug_current_scene_tweens() {
    // The tree keeps no names for its tweens: the figure is how many run.
    warn("TREE get_current_scene_tweens: ", std::to_string(get_tree() ? get_tree()->get_tween_count() : 0));
}

void Utilities::debug_of_current_scene_node_count() {
    // Outside a tree this line is left out, whereas the tween report above prints 0.
    if (get_tree()) warn("TREE get_of_current_scene_node_count: ", std::to_string(get_tree()->get_node_count()));
}

// The platform's ids of the open windows: none in a headless run.
void Utilities::debug_window_list() {
    auto* display = get_tree() ? get_tree()->get_service<eg::DisplayServer>() : nullptr;
    Array ids;
    // The ids are widened to int64_t, which holds every uint32_t value without a change of sign.
    if (display)
        for (uint32_t id : display->get_window_ids()) ids.emplace_back(static_cast<int64_t>(id));
    warn("TREE debug_window_list: ", Variant(ids).to_string());
}

// The game opens no exclusive windows.
void Utilities::debug_last_window() { warn("SCENE get_last_window: ", "<null>"); }

void Utilities::debug_node_context() {
    eg::SceneTree* tree = get_tree();
    if (!tree) return;
    // Viewport and display are fetched separately because either can be missing; the line of the
    // missing one then shows "<null>" and the others are still logged.
    auto* viewport = tree->get_service<eg::Viewport>();
    auto* display = tree->get_service<eg::DisplayServer>();
    warn("TREE viewport window: ",
         tree->get_root().get_path() + " " + (viewport ? Variant(viewport->get_size()).to_string() : std::string("<null>")));
    warn("TREE window: ", display ? Variant(display->window_get_size()).to_string() : std::string("<null>"));
    warn("TREE scene: ", "<SceneTree> " + std::to_string(tree->get_node_count()) + " nodes");
}

// Rounds to the nearest multiple of step, so step must not be 0. With a step of 0.01, 5242880
// bytes come to just under 5, which is 499.99... steps; that rounds to 500 steps and gives 5.
double Utilities::to_megabytes(double bytes, double step) {
    double mb = bytes / 1048576.01882;
    return std::round(mb / step) * step;
}

// An empty optional means that the figure is unknown and prints as NOT_AVAILABLE, while a measured
// 0 still prints as a number.
std::string Utilities::megabytes_text(std::optional<uint64_t> bytes, double step) {
    return bytes ? megabytes_text(static_cast<double>(*bytes), step) : std::string(NOT_AVAILABLE);
}

std::string Utilities::megabytes_text(double bytes, double step) {
    // Printed with as many decimals as the step has, so 0.07 does not read 0.07000000000000001.
    const int decimals = step < 0.001 ? 4 : 2;
    // The number is already rounded to the step when it gets here; the format only fixes how many
    // decimals show. With a step of 0.01, 73400 bytes print as "0.07".
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, to_megabytes(bytes, step));
    return text;
}

void Utilities::debug_2d_scene_performance() {
    eg::SceneTree* tree = get_tree();
    auto* loader = tree ? tree->get_service<eg::ResourceLoader>() : nullptr;
    // The frame times are kept by GameMaster, not by the tree. If the autoload is missing or of
    // another type the cast gives null, and both times read 0.
    auto* master = tree ? dynamic_cast<GameMaster*>(tree->get_autoload("GameMaster")) : nullptr;
    auto* renderer = tree ? tree->get_service<eg::Renderer>() : nullptr;
    const eg::FrameStats stats = renderer ? renderer->get_stats() : eg::FrameStats{};
    auto seconds = [](double v) { return Variant(v).to_string(); };
    // Read once and used for two lines, so that the count of nodes in the tree and the count of
    // those outside it rest on the same figure. With 120 live nodes and 100 in the tree, the
    // second line says 20. Without a tree this is 0 and every live node counts as outside.
    const int64_t tree_nodes = tree ? tree->get_node_count() : 0;
    // Memory is what the system says of the process: its resident set, and what RAM it could
    // still have. The engine keeps no message queue of its own (deferred calls are plain
    // closures), so that figure, like any the platform does not give, reads "n/a": a 0 would
    // read like a measurement.
    eg::log_warning("__________DEBUG_SCENE_PERFORMANCE__________");
    warn("Time it took to complete one frame: ", seconds(master ? master->get_last_frame_seconds() : 0.0));
    warn("Time it took to complete one physics frame: ", seconds(master ? master->get_last_physics_step_seconds() : 0.0));
    warn("Static memory currently used (in MB): ", megabytes_text(eg::process_resident_bytes()));
    warn("Available static memory (in MB): ", megabytes_text(eg::system_available_bytes()));
    warn("Largest amount of memory the message queue buffer has used (in MB): ", NOT_AVAILABLE);
    // This count is kept for the whole process, so it is right even when the node is in no tree.
    warn("Number of objects currently instantiated (including nodes): ", std::to_string(eg::Object::live_object_count()));
    warn("Number of resources currently used: ", std::to_string(loader ? loader->cached_count() : 0));
    warn("Number of nodes currently instantiated in the scene tree: ", std::to_string(tree_nodes));
    // Every live node of the process that is not in this tree: orphans, and nodes kept aside.
    warn("Number of nodes not parented to a node of the scene tree: ", std::to_string(eg::Node::live_node_count() - tree_nodes));
    warn("The total number of objects in the last rendered frame (except culled objects): ", std::to_string(stats.items_drawn));
    // Triangle batches, picture copies and rectangle fills are all calls into the renderer.
    warn("The total number of draw calls performed in the last rendered frame (except culled objects): ",
         std::to_string(stats.draw_calls + stats.copies + stats.fills));
    warn("The amount of texture memory used (in MB): ",
         renderer ? megabytes_text(std::optional<uint64_t>(eg::Renderer::get_texture_memory_bytes())) : NOT_AVAILABLE);
    // Both a missing renderer and a renderer that has no figure arrive here as an empty optional,
    // and both read as not available.
    warn("The amount of render buffer memory used (in MB): ",
         megabytes_text(renderer ? renderer->get_render_buffer_bytes() : std::nullopt));
}

void Utilities::debug_monitor() { debug_2d_scene_performance(); }

// Outside a tree the node count and the node context log nothing, but the window lines and the
// performance report are still written.
void Utilities::debug_nodes() {
    debug_of_current_scene_node_count();
    debug_window_list();
    debug_last_window();
    debug_node_context();
    debug_2d_scene_performance();
}

// Outside a tree the first five reports stay silent; the group and tween lines still appear, with
// an empty list and 0.
void Utilities::debug_json() {
    debug_record_of_properties_usage();
    debug_record_of_signal_usage();
    debug_record_of_method_usage();
    debug_record_of_incoming_signals();
    debug_record_of_meta_usage();
    debug_record_of_current_scene_group();
    debug_current_scene_tweens();
}

void Utilities::debug_all() {
    debug_json();
    debug_nodes();
}

// Calls a method of the target by its name and logs the result under monitor_name. It takes one
// reading per call and keeps nothing, so following a value over time means calling it again.
void Utilities::check_performance_monitor(const std::string& method_name, const std::string& monitor_name, eg::Object* target) {
    if (!target || method_name.empty() || monitor_name.empty()) {
        eg::log_warning("check_performance_monitor: a method, a monitor name and a target are needed.");
        return;
    }
    Variant value = target->call(method_name);
    // The type is tested first, so as_float is only asked of a number. Zero is refused along with
    // negative values: a method that returns 0 gets the warning, while one that returns 60 for the
    // monitor "rate" logs "rate: 60".
    if (!value.is_number() || value.as_float() <= 0.0) {
        eg::log_warning("check_performance_monitor: " + method_name + " must return a positive number.");
        return;
    }
    warn(monitor_name + ": ", value.to_string());
}

}  // namespace game
