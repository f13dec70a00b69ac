/*
 * Runs a node tree through its frames: physics steps, a process pass with timers, tweens and
 * hooks, staged input dispatch, and a closing flush. The passes walk flat lists of weak handles,
 * rebuilt when something marks them dirty and copied before use, so callbacks may change the tree
 * meanwhile. Deferred calls, scene changes and queued deletions wait for flush_end_of_frame, which
 * has to follow the frame's other passes for them to take effect.
 */
#include "engine/core/scene_tree.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/scene_tree_timer.hpp"
#include "engine/core/tween.hpp"

namespace eg {
namespace {
constexpr int kMaxDeferredRounds = 1000;  // a deferred call that re-queues itself forever

// Refers to the tree's own lists, so collect fills them in place.
struct ProcessLists {
    std::vector<WeakHandle<Node>>& process;
    std::vector<WeakHandle<Node>>& internal;
    std::vector<WeakHandle<Node>>& physics;
    std::vector<WeakHandle<Node>>& input;
    std::vector<WeakHandle<Node>>& unhandled;
};

// Adds a node before its children and siblings in order, so each list follows tree order. Pausing
// is left out here and tested just before each call, which is why set_pause need not mark the
// lists dirty.
void collect(Node& node, ProcessLists& lists) {
    if (node.is_processing()) lists.process.emplace_back(&node);
    if (node.is_processing_internal()) lists.internal.emplace_back(&node);
    if (node.is_physics_processing()) lists.physics.emplace_back(&node);
    if (node.is_processing_input()) lists.input.emplace_back(&node);
    if (node.is_processing_unhandled_input()) lists.unhandled.emplace_back(&node);
    for (int i = 0; i < node.get_child_count(); ++i) collect(*node.get_child(i), lists);
}


int64_t count_nodes(const Node& node) {
    int64_t n = 1;
    for (int i = 0; i < node.get_child_count(); ++i) n += count_nodes(*node.get_child(i));
    return n;
}

// Walks the whole tree on each query, so results come in tree order and the cost grows with the
// tree, not the group.
void collect_group(Node& node, const std::string& group, std::vector<Node*>& out) {
    if (node.is_in_group(group)) out.push_back(&node);
    for (int i = 0; i < node.get_child_count(); ++i) collect_group(*node.get_child(i), group, out);
}
}  // namespace

SceneTree::SceneTree() : root_(std::make_unique<Node>()) {
    root_->set_name("root");
    // The root has no parent whose add_child would do this, so it is entered and readied by hand.
    root_->propagate_enter_tree(this);
    root_->propagate_ready();
}

SceneTree::~SceneTree() {
    // Leave the tree in order, so exit handlers still see a whole tree, then destroy.
    while (root_->get_child_count() > 0) {
        std::unique_ptr<Node> child = root_->remove_child(*root_->get_child(-1));
        child.reset();
    }
    root_->propagate_exit_tree();
    // Calls still waiting are dropped, not run.
    deferred_.clear();
    detached_frees_.clear();
    tweens_.clear();
    timers_.clear();
}

// --- Structure and current scene ---

Node& SceneTree::add_autoload(std::unique_ptr<Node> node) {
    Node& ref = root_->add_child(std::move(node));
    autoloads_.emplace_back(&ref);
    // Keeps the current scene as the root's last child. Autoloads are then processed before it,
    // and its nodes receive input before theirs.
    if (Node* scene = current_scene_.get()) root_->move_child(*scene, -1);
    return ref;
}

Node* SceneTree::get_autoload(std::string_view name) const {
    for (const auto& a : autoloads_)
        if (a && a->get_name() == name) return a.get();
    return nullptr;
}

void SceneTree::set_current_scene(std::unique_ptr<Node> scene) {
    if (Node* old = current_scene_.get()) {
        // Exit handlers still find the old scene as the current one; the handle is cleared before
        // the scene is destroyed.
        std::unique_ptr<Node> gone = root_->remove_child(*old);
        current_scene_.reset();
        gone.reset();
    }
    // Null just removes the old scene and leaves none current.
    if (!scene) return;
    Node& ref = *scene;
    current_scene_ = &ref;  // set first, so that ready handlers see their scene as current
    root_->add_child(std::move(scene));
}

void SceneTree::change_scene_deferred(std::function<std::unique_ptr<Node>()> make) {
    // Keeps a factory, so the new scene is not built until the flush. A second request before then
    // replaces the first.
    pending_scene_ = std::move(make);
    has_pending_scene_ = true;
}

// --- Pause ---

void SceneTree::set_pause(bool paused) { paused_ = paused; }

// --- Frame passes ---

void SceneTree::rebuild_lists() {
    if (!lists_dirty_) return;
    process_list_.clear();
    internal_list_.clear();
    physics_list_.clear();
    input_list_.clear();
    unhandled_list_.clear();
    ProcessLists lists{process_list_, internal_list_, physics_list_, input_list_, unhandled_list_};
    collect(*root_, lists);
    lists_dirty_ = false;
}

void SceneTree::run_hooks(Phase phase, double delta) {
    // Hooks may add or remove hooks: run those present at the start that are still present.
    std::vector<uint64_t> ids;
    for (const Hook& h : hooks_)
        if (h.phase == phase) ids.push_back(h.id);
    for (uint64_t id : ids) {
        auto it = std::find_if(hooks_.begin(), hooks_.end(), [id](const Hook& h) { return h.id == id; });
        if (it == hooks_.end()) continue;
        // Copied because a running hook may remove itself or make hooks_ reallocate, which would
        // destroy the function being called.
        FrameHook fn = it->fn;
        fn(delta);
    }
}

void SceneTree::process_timers_and_tweens(double delta) {
    if (!timers_.empty()) {
        // Callbacks may create timers and so change timers_; the copy keeps this walk valid, and
        // new timers first advance on the next frame. The tweens below work the same way.
        std::vector<std::shared_ptr<SceneTreeTimer>> timers = timers_;
        for (auto& t : timers) t->advance(delta, paused_);
        timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const auto& t) { return t->has_fired(); }),
                      timers_.end());
    }
    if (!tweens_.empty()) {
        std::vector<std::shared_ptr<Tween>> tweens = tweens_;
        for (auto& t : tweens) t->step(delta, paused_);
        tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->is_valid(); }),
                      tweens_.end());
    }
}

void SceneTree::physics_step(double delta_seconds) {
    rebuild_lists();
    std::vector<WeakHandle<Node>> list = physics_list_;
    for (auto& h : list) {
        Node* n = h.get();
        // Checked again for each node, since those called earlier may have freed it, switched it
        // off or paused the tree.
        if (n && n->is_physics_processing() && n->can_process()) n->_physics_process(delta_seconds);
    }
    run_hooks(Phase::Physics, delta_seconds);
}

void SceneTree::process_frame(double delta_seconds) {
    rebuild_lists();
    if (!internal_list_.empty()) {
        std::vector<WeakHandle<Node>> internal = internal_list_;
        for (auto& h : internal) {
            Node* n = h.get();
            if (n && n->is_processing_internal() && n->can_process()) n->internal_process(delta_seconds);
        }
    }
    process_timers_and_tweens(delta_seconds);
    run_hooks(Phase::BeforeProcess, delta_seconds);
    // Timers, tweens and hooks may have changed the tree since the first rebuild. Nodes added
    // during the pass below wait for the next frame.
    rebuild_lists();
    std::vector<WeakHandle<Node>> list = process_list_;
    for (auto& h : list) {
        Node* n = h.get();
        if (n && n->is_processing() && n->can_process()) n->_process(delta_seconds);
    }
}

uint64_t SceneTree::add_frame_hook(Phase phase, FrameHook hook) {
    // Ids stay valid when hooks_ shifts, unlike positions.
    uint64_t id = next_hook_id_++;
    hooks_.push_back({id, phase, std::move(hook)});
    return id;
}

void SceneTree::remove_frame_hook(uint64_t id) {
    hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [id](const Hook& h) { return h.id == id; }), hooks_.end());
}

// --- Input ---

void SceneTree::dispatch_input(const Ref<InputEvent>& event) {
    // Up to four stages see the event: node input, the GUI stage, unhandled input and picking.
    // Once it is marked handled, the rest are skipped.
    input_handled_ = false;
    rebuild_lists();
    std::vector<WeakHandle<Node>> list = input_list_;
    // Backwards through tree order: with A, its child B, and then A's sibling C, the calls go to
    // C, B and A.
    for (auto it = list.rbegin(); it != list.rend() && !input_handled_; ++it) {
        Node* n = it->get();
        if (n && n->is_processing_input() && n->can_process()) n->_input(event);
    }
    if (!input_handled_ && gui_stage_) gui_stage_(event);
    if (!input_handled_) {
        // Input handlers and the GUI stage may have altered the tree.
        rebuild_lists();
        list = unhandled_list_;
        for (auto it = list.rbegin(); it != list.rend() && !input_handled_; ++it) {
            Node* n = it->get();
            if (n && n->is_processing_unhandled_input() && n->can_process()) n->_unhandled_input(event);
        }
    }
    if (!input_handled_ && picking_stage_) picking_stage_(event);
}

// --- End of frame ---

void SceneTree::call_deferred(std::function<void()> call) { deferred_.push_back(std::move(call)); }

void SceneTree::free_at_end_of_frame(std::unique_ptr<Node> detached) {
    if (!detached) return;
    if (detached->get_parent()) {
        log_error("free_at_end_of_frame: '" + detached->get_name() + "' is still attached; use queue_free.");
        detached.release()->queue_free();  // still owned by its parent: freed through the queue
        return;
    }
    // Makes a later queue_free return at once, as this node's destruction is already arranged.
    detached->queued_for_deletion_ = true;
    detached_frees_.push_back(std::move(detached));
}

std::shared_ptr<SceneTreeTimer> SceneTree::create_timer(double seconds, bool process_always) {
    auto timer = std::make_shared<SceneTreeTimer>(seconds, process_always);
    // The tree holds the timer until it has fired, so the caller may drop the result.
    timers_.push_back(timer);
    return timer;
}

std::shared_ptr<Tween> SceneTree::create_tween() {
    auto tween = std::make_shared<Tween>();
    add_tween(tween);
    return tween;
}

void SceneTree::add_tween(std::shared_ptr<Tween> tween) {
    if (tween) tweens_.push_back(std::move(tween));
}

void SceneTree::queue_delete(Node& node) {
    node.queued_for_deletion_ = true;
    // A weak handle, because the node may be destroyed with an ancestor before the flush gets to
    // it.
    delete_queue_.emplace_back(&node);
}

void SceneTree::run_deferred_calls() {
    for (int round = 0; !deferred_.empty(); ++round) {
        if (round == kMaxDeferredRounds) {
            log_error("Deferred calls keep queueing more deferred calls; the rest wait for the next frame.");
            break;
        }
        std::vector<std::function<void()>> batch;
        // Calls queued while the batch runs land in the emptied deferred_ and form the next round,
        // so the vector being walked does not change.
        batch.swap(deferred_);
        for (auto& call : batch) call();
    }
}

void SceneTree::flush_end_of_frame() {
    run_deferred_calls();
    if (has_pending_scene_) {
        // Reset before the factory runs, so that a scene change requested while building or
        // entering the new scene survives until the next flush.
        has_pending_scene_ = false;
        auto make = std::move(pending_scene_);
        pending_scene_ = nullptr;
        std::unique_ptr<Node> scene = make ? make() : nullptr;
        // A factory that is empty or returns null leaves the current scene in place.
        if (scene) set_current_scene(std::move(scene));
        // What the new scene queued as it entered (its containers' layout first of all) runs
        // before the frame is drawn: its first frame shows it laid out.
        run_deferred_calls();
    }
    std::vector<WeakHandle<Node>> queue;
    // Deletions requested by exit handlers or destructors go into the emptied queue and wait for
    // the next flush.
    queue.swap(delete_queue_);
    for (auto& h : queue) {
        Node* n = h.get();
        // An empty handle means the node has already gone, for instance with a queued ancestor.
        // The root is not deleted through the queue.
        if (!n || n == root_.get()) continue;
        // A queued node without a parent belongs to whoever detached it, so it is left alone.
        if (Node* parent = n->get_parent()) {
            std::unique_ptr<Node> gone = parent->remove_child(*n);
            gone.reset();
        }
    }
    detached_frees_.clear();
    // Runs after the deletions, so these hooks see the tree without the freed nodes.
    run_hooks(Phase::AfterFrame, 0.0);
    ++frame_;
}

// --- Groups ---

std::vector<Node*> SceneTree::get_nodes_in_group(const std::string& group) const {
    std::vector<Node*> out;
    collect_group(*root_, group, out);
    return out;
}

int64_t SceneTree::get_node_count() const { return count_nodes(*root_); }

// Only marks the lists, so adding a large subtree costs one rebuild at the next pass, not one for
// each node.
void SceneTree::node_entered(Node&) { lists_dirty_ = true; }
void SceneTree::node_exiting(Node&) { lists_dirty_ = true; }

}  // namespace eg
