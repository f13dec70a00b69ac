// GameMaster: viewport metrics, the scene switch, node operations and case conversions.
#include <string>

#include "core/game_master.hpp"
#include "engine/core/class_db.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/render/canvas_item.hpp"
#include "engine/render/display_server.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/viewport.hpp"
#include "engine/scene/packed_scene.hpp"
#include "engine/scene/resource_loader.hpp"
#include "engine/storage/text_case.hpp"
#include "engine/ui/control.hpp"

namespace game {

// Each string is the name under which the member is registered. It does not follow a rename of the
// C++ member, so code that looks a member up by text depends on it staying as it is.
EG_REGISTER_CLASS(GameMaster) {
    b.field("viewport_size", &GameMaster::viewport_size);
    b.field("viewport_center", &GameMaster::viewport_center);
    b.method("util_debug_all", &GameMaster::util_debug_all);
    b.method("util_debug_json", &GameMaster::util_debug_json);
    b.method("util_debug_nodes", &GameMaster::util_debug_nodes);
    b.method("util_debug_monitor", &GameMaster::util_debug_monitor);
}

GameMaster::GameMaster() { set_name("GameMaster"); }

// Looks a size up by name, with or without the "view_" prefix: "view_pixel" and "pixel" find the
// same entry. The match is exact, including case, and an unknown name gives nullopt rather than
// some default size.
std::optional<Vector2i> GameMaster::named_test_view(const std::string& name) {
    static const std::pair<const char*, Vector2i> views[] = {
        {"iphone_5", view_iphone_5},       {"iphone_11", view_iphone_11},
        {"iphone_15_pro_max", view_iphone_15_pro_max}, {"nokia_8110", view_nokia_8110},
        {"lg_k20", view_lg_k20},           {"pixel", view_pixel},
        {"samsung_s20_ultra", view_samsung_s20_ultra}, {"lg_pad", view_lg_pad},
        {"ipad_mini", view_ipad_mini},     {"ipad_10", view_ipad_10},
        {"ipad_air", view_ipad_air},       {"ipad_pro", view_ipad_pro},
        {"nexus_10", view_nexus_10},       {"landscape_min", view_landscape_min},
        {"portrait_min", view_portrait_min},
    };
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test. The 5 is the length of "view_" and must change with it.
    std::string key = name.rfind("view_", 0) == 0 ? name.substr(5) : name;
    for (const auto& [n, v] : views)
        if (key == n) return v;
    return std::nullopt;
}

// --- Viewport setup ---

bool GameMaster::is_debug_build() {
#ifdef NDEBUG
    // NDEBUG is settled when this file is compiled, so the answer is fixed for the build and
    // cannot be switched at run time.
    return false;
#else
    return true;
#endif
}

// The order of the tests decides which size wins. A launch size beats both flags; then a
// production call in a debug build only reads the window; then a test size is used if testing is
// asked for outside production. What remains, such as production in a release build, measures the
// real screen.
void GameMaster::production_viewport(bool production, bool responsive_testing, Vector2i screen_vectori) {
    if (launch_test_viewport_) {
        // The launcher asked for a named or given test size (--viewport): lay out for it.
        responsive_test_viewport(*launch_test_viewport_);
        return;
    }
    if (production && is_debug_build()) {
        // A development run: keep the window the launcher opened and take the metrics from it,
        // so that every screen can still lay itself out.
        auto* display = get_tree() ? get_tree()->get_service<eg::DisplayServer>() : nullptr;
        Vector2i size = display ? display->window_get_size() : Vector2i();
        // Only the metrics are set here, so the window itself is not resized. With no usable
        // window size the earlier metrics stay.
        if (size.x > 0 && size.y > 0) set_metrics(size);
        return;
    }
    if (!production && responsive_testing) {
        responsive_test_viewport(screen_vectori);
        return;
    }
    responsive_viewport();
}

void GameMaster::responsive_viewport() {
    auto* display = get_tree() ? get_tree()->get_service<eg::DisplayServer>() : nullptr;
    if (!display) {
        eg::log_error("responsive_viewport: no display to measure.");
        return;
    }
    Vector2i screen = display->screen_get_size();
    // A headless display is left out, so its reported size is used as it is, even when it is wider
    // than high.
    if (screen.x > screen.y && !display->is_headless()) {
        // A landscape desktop monitor, not a phone: the game is portrait, so it takes the
        // tallest phone-shaped window that fits the usable part of the screen.
        eg::Rect2 usable = display->screen_get_usable_rect();
        int height = static_cast<int>(usable.size.y > 0 ? usable.size.y : static_cast<float>(screen.y));
        // The multiplication must come first because these are integers. With a 400 by 800
        // reference and a height of 1000, 1000 * 400 / 800 gives 500, while 400 / 800 on its own
        // would already be 0.
        int width = height * view_iphone_11.x / view_iphone_11.y;
        screen = Vector2i(width, height);
    }
    responsive_test_viewport(screen);
}

// The common end of the set-up paths that resize: window, 2D base size, metrics and current scene
// are all brought to one size. A size with a zero or negative side is refused before any of them
// is touched, so they cannot end up half changed.
void GameMaster::responsive_test_viewport(Vector2i screen_vectori) {
    if (screen_vectori.x <= 0 || screen_vectori.y <= 0) {
        eg::log_error("responsive_test_viewport: the screen size " + Variant(screen_vectori).to_string() +
                      " is not usable; the viewport metrics stay as they were.");
        return;
    }
    eg::SceneTree* tree = get_tree();
    if (auto* display = tree ? tree->get_service<eg::DisplayServer>() : nullptr) display->window_set_size(screen_vectori);
    // One layout unit per screen pixel: the 2D content's base size is the window's.
    if (auto* renderer = tree ? tree->get_service<eg::Renderer>() : nullptr) renderer->set_base_size(screen_vectori);
    else if (auto* viewport = tree ? tree->get_service<eg::Viewport>() : nullptr) viewport->set_size(screen_vectori.to_float());
    // The metrics are set even without a tree, and before the scene is resized, so a layout that
    // set_size sets off already reads the new values.
    set_metrics(screen_vectori);
    // A screen that fills the viewport (the boot, which runs this set-up) follows the new size.
    Node* scene = tree ? tree->get_current_scene() : nullptr;
    if (auto* control = dynamic_cast<eg::Control*>(scene); control && control->is_full_rect())
        control->set_size(screen_vectori.to_float());
}

// The centre is horizontal only: its y is 0, not half the height. A size of 400 by 800 gives the
// centre (200, 0), and PortraitColumn writes its centre in the same form.
void GameMaster::set_metrics(Vector2i size) {
    viewport_center = Vector2(static_cast<float>(size.x) * 0.5f, 0.0f);
    viewport_size = size.to_float();
}

void GameMaster::deferred_scene_change(const Ref<eg::PackedScene>& packed_scene) {
    if (!packed_scene || !get_tree()) return;
    // The closure runs later, when this node may be gone, so it holds a weak handle and checks it
    // first. The scene is captured by value, which keeps the resource alive until it is
    // instantiated.
    eg::WeakHandle<Node> self(this);
    get_tree()->change_scene_deferred([self, packed_scene]() -> std::unique_ptr<Node> {
        if (!self || !self->is_inside_tree()) return nullptr;
        // Next frame, once the old screen is gone, its pictures and sounds leave the cache.
        self->call_deferred([self] {
            if (auto* loader = self->get_tree()->get_service<eg::ResourceLoader>()) loader->prune_unused();
        });
        return packed_scene->instantiate();
    });
}

// --- Node operations ---

void GameMaster::node_instantiate(Node* parent, const Ref<eg::PackedScene>& scene) { get_node_instantiate(parent, scene); }

// The parent takes ownership of the new node, and the returned pointer is only for access: the
// caller must not delete it. Null means that the parent or the scene was missing, or that
// instantiating failed.
Node* GameMaster::get_node_instantiate(Node* parent, const Ref<eg::PackedScene>& scene) {
    if (!parent || !scene) return nullptr;
    std::unique_ptr<Node> instance = scene->instantiate();
    if (!instance) return nullptr;
    Node& ref = parent->add_child(std::move(instance));
    ref.set_owner(parent);
    return &ref;
}

Node* GameMaster::new_base_node(Node* parent, const std::string& kind) {
    if (!parent) return nullptr;
    std::unique_ptr<eg::Object> object = eg::ClassDB::singleton().instantiate(kind);
    // The cast is tried while the first pointer still owns the object, so an object of the wrong
    // kind is destroyed on the early return. An unknown kind that yields no object ends in the
    // same branch.
    auto* as_node = dynamic_cast<Node*>(object.get());
    if (!as_node) {
        eg::log_error("new_base_node: '" + kind + "' is not a node kind.");
        return nullptr;
    }
    // Ownership moves from the Object pointer to a Node pointer, which add_child takes. Without
    // the release both would delete the same object.
    object.release();
    std::unique_ptr<Node> node(as_node);
    Node& ref = parent->add_child(std::move(node));
    ref.set_owner(parent);
    return &ref;
}

// The immediate path is taken only if the child really hangs under the given parent; any other
// combination falls back on queue_free. A null child is ignored, which the list version below
// relies on.
void GameMaster::free_remove_node(Node* parent, Node* child, bool immediate) {
    if (!child) return;
    if (immediate && parent && child->get_parent() == parent) {
        // remove_child hands ownership back, so the node has left its parent before this method
        // returns even though it is deleted later. If this node has no tree, the detached child is
        // destroyed right here as the pointer goes out of scope.
        std::unique_ptr<Node> detached = parent->remove_child(*child);
        // Freed at the end of the frame, after the deferred calls, like any queued node.
        if (detached && get_tree()) get_tree()->free_at_end_of_frame(std::move(detached));
        return;
    }
    child->queue_free();
    if (!child->is_inside_tree() && get_tree()) get_tree()->queue_delete(*child);
}

// The callback runs first, while the child is still in place, and it runs even if the child is
// null. It must not destroy the child itself, because the pointer is used again right after it.
void GameMaster::free_remove_node_call(Node* parent, Node* child, bool immediate, const Callback& callback) {
    if (callback) callback();
    free_remove_node(parent, child, immediate);
}

void GameMaster::free_children_nodes(Node* parent) {
    if (!parent) return;
    for (Node* child : parent->get_children()) free_remove_node(parent, child, true);
}

// Entries that hold an object other than a Node become null in the cast and are skipped. The list
// is emptied afterwards in any case, so it keeps no pointers to nodes that are about to go.
void GameMaster::free_nodes_and_clear_array(Node* parent, Array& list, bool immediate) {
    for (const Variant& entry : list) free_remove_node(parent, dynamic_cast<Node*>(entry.as_object()), immediate);
    list.clear();
}

void GameMaster::find_and_push_back_variants_to_array(Node* parent, const std::string& /*kind*/, Array& list) {
    // The kind names what the caller expects; every child is appended whatever it is.
    if (!parent) return;
    // The list is added to, not replaced, so a second call with the same list enters the children
    // twice.
    for (Node* child : parent->get_children()) list.emplace_back(child);
}

void GameMaster::push_back_recursive_variants(Node* parent, const std::string& kind_name, Array& list) {
    if (!parent) return;
    for (Node* node : parent->find_children_by_kind(kind_name)) list.emplace_back(node);
}

// Showing comes before processing resumes, and processing stops before hiding. Switching on sets
// Inherit whatever mode the node had before, so a special process mode does not survive an off and
// on. A node that is not a CanvasItem only has its processing switched.
void GameMaster::set_node_state(Node* node, bool state) {
    if (!node) return;
    auto* item = dynamic_cast<eg::CanvasItem*>(node);
    if (state) {
        if (item) item->show();
        node->set_process_mode(eg::ProcessMode::Inherit);
    } else {
        node->set_process_mode(eg::ProcessMode::Disabled);
        if (item) item->hide();
    }
}

// --- Text ---

std::string GameMaster::uppercase(const std::string& text) { return eg::to_upper(text); }
std::string GameMaster::lowercase(const std::string& text) { return eg::to_lower(text); }

}  // namespace game
