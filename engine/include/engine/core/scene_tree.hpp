// The scene tree: the root node, the autoload singletons, the current scene, the pause flag,
// the per-frame passes over the nodes and the end-of-frame work (deferred calls, then frees).
//
// Sections: structure and current scene, pause, frame passes, input dispatch, end of frame,
// groups, services. The main loop (engine/app) drives one frame as:
//   dispatch_input (per event) -> physics_step (fixed 1/60 s, from an accumulator)
//   -> process_frame -> flush_end_of_frame -> (sound ends, drawing: other modules' hooks).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/node.hpp"

namespace eg {

class SceneTreeTimer;
class Tween;

class SceneTree {
public:
    SceneTree();
    ~SceneTree();
    SceneTree(const SceneTree&) = delete;
    SceneTree& operator=(const SceneTree&) = delete;

    // --- Structure and current scene ---

    // The root node "root": autoloads first, then the current scene. Lives as long as the tree.
    Node& get_root() const { return *root_; }
    // Adds a singleton under the root, before any scene; it survives every scene change.
    Node& add_autoload(std::unique_ptr<Node> node);
    // The autoload of that name, or null.
    Node* get_autoload(std::string_view name) const;
    // The current scene's root, or null.
    Node* get_current_scene() const { return current_scene_.get(); }
    // Makes `scene` current at once, replacing (and destroying) the previous one. For start-up;
    // during a frame use change_scene_deferred.
    void set_current_scene(std::unique_ptr<Node> scene);
    // At the end of this frame, after the deferred calls: `make` builds the new scene, which
    // replaces the current one. A null result keeps the current scene. The pause flag is
    // untouched. A second request in the same frame replaces the first.
    void change_scene_deferred(std::function<std::unique_ptr<Node>()> make);

    // --- Pause ---

    void set_pause(bool paused);
    bool is_paused() const { return paused_; }

    // --- Frame passes ---

    // The physics-step call on every node that does physics processing and can process.
    void physics_step(double delta_seconds);
    // Timers and other internal per-frame work of nodes, the tree's timers and tweens, the
    // BeforeProcess hooks, then `_process` on every node that processes and can process.
    void process_frame(double delta_seconds);
    // Frames completed (counted by flush_end_of_frame).
    int64_t get_frame() const { return frame_; }

    // Adds work to a phase of every frame, in registration order; returns an id for removal.
    enum class Phase { Physics, BeforeProcess, AfterFrame };
    using FrameHook = std::function<void(double delta_seconds)>;
    uint64_t add_frame_hook(Phase phase, FrameHook hook);
    void remove_frame_hook(uint64_t id);

    // --- Input ---

    // Dispatches one event: the input pass (nodes in reverse tree order), then the interface
    // stage (controls under the pointer), then the unhandled pass, then the picking stage
    // (areas); any handler may end the journey with set_input_as_handled.
    void dispatch_input(const Ref<InputEvent>& event);
    void set_input_as_handled() { input_handled_ = true; }
    bool is_input_handled() const { return input_handled_; }
    // Installs the interface and picking stages (one each); empty to remove.
    using InputStage = std::function<void(const Ref<InputEvent>&)>;
    void set_gui_input_stage(InputStage stage) { gui_stage_ = std::move(stage); }
    void set_picking_input_stage(InputStage stage) { picking_stage_ = std::move(stage); }

    // --- End of frame ---

    // Queues `call` for the end of the frame.
    void call_deferred(std::function<void()> call);
    // Queues `node` for destruction at the end of the frame.
    void queue_delete(Node& node);
    // Takes a node already detached from its parent and destroys it at the end of the frame,
    // after the deferred calls (the "detach at once, free later" of removing a child).
    void free_at_end_of_frame(std::unique_ptr<Node> detached);
    // Runs the deferred calls (first in, first out, including those queued meanwhile), then the
    // scene change, then the queued frees; counts the frame.
    void flush_end_of_frame();

    // --- Timers and tweens ---

    // A one-shot timer of `seconds` (of frame time) whose `timeout` fires once; shared with the
    // caller, who may drop it. `process_always` false makes it stand still while paused.
    std::shared_ptr<SceneTreeTimer> create_timer(double seconds, bool process_always = true);
    // A tween bound to no node, running from the next frame; it stops while paused unless set
    // to process always (Tween::set_pause_mode).
    std::shared_ptr<Tween> create_tween();
    // Lets the tree run `tween` (Node::create_tween uses it).
    void add_tween(std::shared_ptr<Tween> tween);
    // Tweens still running, for diagnostics.
    size_t get_tween_count() const { return tweens_.size(); }

    // --- Groups ---

    std::vector<Node*> get_nodes_in_group(const std::string& group) const;
    // Number of nodes in the tree, root included.
    int64_t get_node_count() const;

    // --- Services ---

    // Shared engine services (renderer, mixer, input map, resources...), owned elsewhere and
    // outliving the tree. Null when not set.
    template <class S>
    S* get_service() const {
        auto it = services_.find(std::type_index(typeid(S)));
        return it == services_.end() ? nullptr : static_cast<S*>(it->second);
    }
    template <class S>
    void set_service(S* service) {
        services_[std::type_index(typeid(S))] = service;
    }

    // Internal: lists and passes, kept in step with the nodes.
    void node_entered(Node& node);
    void node_exiting(Node& node);
    void process_lists_dirty() { lists_dirty_ = true; }

private:
    // Runs the queued deferred calls, and those they queue, up to kMaxDeferredRounds rounds.
    void run_deferred_calls();
    std::unique_ptr<Node> root_;
    WeakHandle<Node> current_scene_;
    std::vector<WeakHandle<Node>> autoloads_;
    bool paused_ = false;
    bool input_handled_ = false;
    int64_t frame_ = 0;
    InputStage gui_stage_;
    InputStage picking_stage_;
    std::vector<std::function<void()>> deferred_;
    std::vector<WeakHandle<Node>> delete_queue_;
    std::vector<std::unique_ptr<Node>> detached_frees_;
    std::function<std::unique_ptr<Node>()> pending_scene_;
    bool has_pending_scene_ = false;
    std::vector<std::shared_ptr<SceneTreeTimer>> timers_;
    std::vector<std::shared_ptr<Tween>> tweens_;
    struct Hook {
        uint64_t id;
        Phase phase;
        FrameHook fn;
    };
    std::vector<Hook> hooks_;
    uint64_t next_hook_id_ = 1;
    std::unordered_map<std::type_index, void*> services_;

    // Nodes with each kind of processing switched on, in tree order.
    bool lists_dirty_ = true;
    std::vector<WeakHandle<Node>> process_list_;
    std::vector<WeakHandle<Node>> internal_list_;
    std::vector<WeakHandle<Node>> physics_list_;
    std::vector<WeakHandle<Node>> input_list_;
    std::vector<WeakHandle<Node>> unhandled_list_;
    void rebuild_lists();
    void run_hooks(Phase phase, double delta);
    void process_timers_and_tweens(double delta);
};

}  // namespace eg
