// A node of the scene tree: a name, a parent, ordered children and an owner.
//
// Sections: ProcessMode, Node (structure, search, owner, groups, lifecycle, processing,
// signals). Children are owned by their parent; a node taken out of its parent is owned by
// whoever took it out. Pointers to nodes that can die on their own are WeakHandle<Node>.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/resource.hpp"
#include "engine/core/signal.hpp"

namespace eg {

class SceneTree;
class InputEvent;
class Tween;

// How a node behaves while the tree's pause flag is set.
enum class ProcessMode {
    Inherit,     // as the parent; the root counts as Pausable
    Pausable,    // runs only while the tree is not paused
    WhenPaused,  // runs only while the tree is paused
    Always,      // runs in both states
    Disabled,    // never runs
};

class Node : public Object {
    EG_CLASS(Node, Object)
public:
    Node();
    ~Node() override;

    // Nodes alive in the process, in a tree or not, for diagnostics.
    static int64_t live_node_count();

    // --- Name and structure ---

    const std::string& get_name() const { return name_; }
    // Renames the node; a clash with a sibling is resolved by numbering, as on add_child.
    void set_name(std::string name);
    Node* get_parent() const { return parent_; }
    // Appends `child` as the last child and takes ownership; renames it on a clash. Returns the
    // child. A null child or one that already has a parent is refused (error logged) and the
    // returned reference is to this node.
    Node& add_child(std::unique_ptr<Node> child);
    // Makes a T with `args`, names it `name` (when not empty) and appends it; returns it.
    template <class T, class... A>
    T& add_new_child(std::string name = {}, A&&... args) {
        auto node = std::make_unique<T>(std::forward<A>(args)...);
        if (!name.empty()) node->set_name(std::move(name));
        T& ref = *node;
        add_child(std::move(node));
        return ref;
    }
    // Detaches `child` at once and hands it back; null when it is not a child of this node.
    std::unique_ptr<Node> remove_child(Node& child);
    // Moves `child` to position `index` among the children (clamped); negative counts from the end.
    void move_child(Node& child, int index);
    int get_child_count() const { return static_cast<int>(children_.size()); }
    // The child at `index` (negative counts from the end), or null.
    Node* get_child(int index) const;
    // The children in order; the pointers stay valid while the children stay attached.
    std::vector<Node*> get_children() const;
    // Position among the parent's children; -1 without a parent.
    int get_index() const;
    // True when this node is a strict ancestor of `node`.
    bool is_ancestor_of(const Node& node) const;

    // --- Search ---

    // Walks `path` ("a/b", "../c", ".", "/root/x" from the tree's root); null when not found.
    Node* get_node(std::string_view path) const;
    template <class T>
    T* get_node_as(std::string_view path) const { return dynamic_cast<T*>(get_node(path)); }
    // The path from the root, e.g. "/root/Main/Player"; relative when outside a tree.
    std::string get_path() const;
    // The relative path from this node to `node` ("Child/Grandchild", "../Sibling", "." for
    // itself), such that get_node gives `node` back; empty when they share no ancestor.
    std::string get_path_to(const Node& node) const;
    // First owned descendant named `name`, depth-first, each node before its children; a node
    // without an owner is skipped with everything below it. Null if none.
    Node* find_child(std::string_view name) const;
    // Every owned descendant of class `class_name` or derived from it, in the same order.
    std::vector<Node*> find_children_by_kind(std::string_view class_name) const;

    // --- Owner ---

    Node* get_owner() const { return owner_.get(); }
    // Sets the owner; it must be an ancestor (else refused with an error). Null clears it.
    void set_owner(Node* owner);

    // --- Groups ---

    void add_to_group(const std::string& group);
    void remove_from_group(const std::string& group);
    bool is_in_group(const std::string& group) const { return groups_.count(group) != 0; }
    const std::set<std::string>& get_groups() const { return groups_; }

    // --- Lifecycle ---

    SceneTree* get_tree() const { return tree_; }
    bool is_inside_tree() const { return tree_ != nullptr; }
    bool is_node_ready() const { return ready_done_; }
    // Destroys this node at the end of the frame, after the deferred calls; safe to call twice.
    // Outside a tree it is destroyed when its parent next reaches the end of a frame in a tree,
    // or by its owner's destruction.
    void queue_free();
    bool is_queued_for_deletion() const { return queued_for_deletion_; }
    // Runs `call` at the end of the frame (first in, first out; also while paused), unless this
    // node is destroyed first. Outside a tree there is no frame to wait for: the call is
    // dropped with a warning (running it at once would break the end-of-frame promise).
    void call_deferred(std::function<void()> call);
    bool defer_call(std::function<void()> call) override;

    // The scene file this node is the root of an instance of (empty for plain nodes).
    const std::string& get_scene_file_path() const { return scene_file_path_; }
    void set_scene_file_path(std::string path) { scene_file_path_ = std::move(path); }

    // --- Processing ---

    ProcessMode get_process_mode() const { return process_mode_; }
    void set_process_mode(ProcessMode mode);
    // True when the node is in a tree and its resolved mode lets it run in the tree's current
    // pause state.
    bool can_process() const;
    // Switches the per-frame call `_process`, the physics-step call `_physics_process`, the
    // input pass `_input` and the unhandled pass `_unhandled_input` on or off.
    void set_process(bool enable);
    void set_physics_process(bool enable);
    void set_process_input(bool enable);
    void set_process_unhandled_input(bool enable);
    bool is_processing() const { return process_; }
    bool is_physics_processing() const { return physics_process_; }
    bool is_processing_input() const { return process_input_; }
    bool is_processing_unhandled_input() const { return process_unhandled_input_; }
    // Engine-side per-frame work (timers, animations), run before every `_process` call and
    // subject to the same process mode and pause rules.
    void set_process_internal(bool enable);
    bool is_processing_internal() const { return process_internal_; }

    // A tween bound to this node: it runs from the next frame, stands still while this node
    // cannot process and dies with it. Outside a tree it is refused (error logged, null).
    std::shared_ptr<Tween> create_tween();

    // Overridables, called by the tree.
    virtual void _enter_tree() {}
    virtual void _exit_tree() {}
    virtual void _ready() {}
    virtual void _process(double /*delta_seconds*/) {}
    virtual void _physics_process(double /*delta_seconds*/) {}
    virtual void _input(const Ref<InputEvent>& /*event*/) {}
    virtual void _unhandled_input(const Ref<InputEvent>& /*event*/) {}

    // Signals.
    Signal<> ready{this, "ready"};
    Signal<> tree_entered{this, "tree_entered"};
    Signal<> tree_exiting{this, "tree_exiting"};
    Signal<> tree_exited{this, "tree_exited"};
    Signal<> renamed{this, "renamed"};
    Signal<Node*> child_entered_tree{this, "child_entered_tree"};
    Signal<Node*> child_exiting_tree{this, "child_exiting_tree"};

protected:
    // Engine hooks around the overridables, for built-in node types (canvas items register
    // with their viewport, bodies with physics). Always call the parent version.
    virtual void on_enter_tree() {}
    virtual void on_exit_tree() {}
    virtual void on_ready() {}
    // The internal per-frame work switched on with set_process_internal; `delta_seconds` of frame time.
    virtual void internal_process(double /*delta_seconds*/) {}
    virtual void on_process_mode_changed() {}

private:
    friend class SceneTree;

    std::string name_;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    // The children by name (keys view the children's own names), so that a unique name and a
    // lookup cost the same whatever the number of siblings.
    std::unordered_map<std::string_view, Node*> child_by_name_;
    // What is known of the numbered names of one base ("Node2D" of "Node2D7"): every number
    // from 2 below `high` is taken, except maybe those in `gaps` (freed since).
    struct Numbering {
        long long high = 2;
        std::set<long long> gaps;
    };
    // Per base, so that a clash finds its free number without trying every taken one.
    std::unordered_map<std::string, Numbering> numbering_;
    WeakHandle<Node> owner_;
    std::set<std::string> groups_;
    SceneTree* tree_ = nullptr;
    std::string scene_file_path_;
    ProcessMode process_mode_ = ProcessMode::Inherit;
    bool ready_done_ = false;
    bool queued_for_deletion_ = false;
    bool process_ = false;
    bool physics_process_ = false;
    bool process_input_ = false;
    bool process_unhandled_input_ = false;
    bool process_internal_ = false;

    // `wanted`, or the first free numbered form of it when a child already has that name.
    std::string unique_child_name(std::string wanted);
    void index_child_name(Node& child);
    void unindex_child_name(const Node& child);
    void propagate_enter_tree(SceneTree* tree);
    void propagate_ready();
    void propagate_exit_tree();
    void clear_foreign_owners(const Node& subtree_root);
    void find_by_name(std::string_view name, Node*& out) const;
    void find_by_kind(std::string_view class_name, std::vector<Node*>& out) const;
};

// Text of a process mode ("inherit", "pausable", "when_paused", "always", "disabled").
const char* process_mode_name(ProcessMode mode);

}  // namespace eg
