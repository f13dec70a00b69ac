/*
 * Builds a tree in which each parent owns its children and indexes them by name, so sibling names
 * stay unique and paths resolve without scanning. Adding or removing a child under a node that is
 * inside a SceneTree also sends the enter, ready or exit notifications through the whole subtree.
 * Changes of structure or of processing flags mark the tree's lists dirty, and the tree rebuilds
 * them before its next pass. Deletion requests, deferred calls and tweens are handed to the tree,
 * which carries them out later in the frame.
 */
#include "engine/core/node.hpp"

#include <algorithm>
#include <atomic>
#include <cctype>

#include "engine/core/class_db.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/core/tween.hpp"

namespace eg {

EG_REGISTER_CLASS(Node) {
    b.property("process_mode", &Node::get_process_mode, &Node::set_process_mode);
    b.method("queue_free", &Node::queue_free);
    b.method("get_child_count", &Node::get_child_count);
    b.method("get_index", &Node::get_index);
    b.method("is_inside_tree", &Node::is_inside_tree);
    b.method("can_process", &Node::can_process);
    b.signal("ready").signal("tree_entered").signal("tree_exiting").signal("tree_exited");
    b.signal("renamed").signal("child_entered_tree").signal("child_exiting_tree");
}

const char* process_mode_name(ProcessMode mode) {
    switch (mode) {
        case ProcessMode::Inherit: return "inherit";
        case ProcessMode::Pausable: return "pausable";
        case ProcessMode::WhenPaused: return "when_paused";
        case ProcessMode::Always: return "always";
        case ProcessMode::Disabled: return "disabled";
    }
    // Reached for a value that matches no enumerator.
    return "inherit";
}

namespace {
std::atomic<int64_t>& node_counter() {
    // A function-local static exists from its first use, so nodes built during static
    // initialisation can be counted too.
    static std::atomic<int64_t> count{0};
    return count;
}
}  // namespace

Node::Node() { ++node_counter(); }

Node::~Node() {
    // Children go last-first, mirroring the order they came in; the name index goes first,
    // so that none of them is looked up by a name that is about to die.
    child_by_name_.clear();
    numbering_.clear();
    while (!children_.empty()) children_.pop_back();
    --node_counter();
}

int64_t Node::live_node_count() { return node_counter().load(); }

// --- Name and structure ---

std::string Node::unique_child_name(std::string wanted) {
    // A free name is returned unchanged. Otherwise the name is split into a base and a number, a
    // freed number is reused if there is one, and counting goes on from there. With `high` at 5
    // and a gap at 3, a clash on "Enemy" gives "Enemy3".
    auto taken = [&](const std::string& n) { return child_by_name_.count(n) != 0; };
    if (!taken(wanted)) return wanted;
    size_t digits = wanted.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(wanted[digits - 1]))) --digits;
    // "Enemy7" splits into "Enemy" and "7", so the search starts at 8.
    std::string base = wanted.substr(0, digits);
    // A trailing number counts on from itself; one too long to count on starts again at 2.
    long long number = 2;
    std::string tail = wanted.substr(digits);
    // At most eleven digits are parsed, which keeps stoll and the increment within long long.
    if (!tail.empty() && tail.size() < 12) number = std::stoll(tail) + 1;
    else if (!tail.empty()) base = wanted;
    // The record is created at the first clash on a base. `high` is where counting resumes, and
    // `gaps` holds numbers below it whose names were given up.
    Numbering& known = numbering_[base];
    // Below `high` only the gaps can be free (a gap may have been taken again by name since).
    if (number < known.high) {
        for (auto gap = known.gaps.lower_bound(number); gap != known.gaps.end();) {
            std::string candidate = base + std::to_string(*gap);
            // The gap goes whether or not its name is free: a free one is being handed out, a
            // taken one is no longer a gap.
            gap = known.gaps.erase(gap);
            if (!taken(candidate)) return candidate;
        }
        number = known.high;
    }
    // Counting that starts beyond `high` skips numbers nobody has checked, so `high` must stay
    // put. With `high` at 3, a clash on "N10" gives "N11" and leaves 3 as the place to resume.
    const bool extends_high = number == known.high;
    std::string candidate;
    for (;; ++number) {
        candidate = base + std::to_string(number);
        if (!taken(candidate)) break;
    }
    if (extends_high) known.high = number + 1;
    return candidate;
}

void Node::index_child_name(Node& child) { child_by_name_[child.name_] = &child; }

void Node::unindex_child_name(const Node& child) {
    auto it = child_by_name_.find(child.name_);
    // The entry may be missing or belong to another node; erasing it then would make a sibling
    // impossible to find by name.
    if (it == child_by_name_.end() || it->second != &child) return;
    child_by_name_.erase(it);
    // No name was ever numbered here, so there is no record to put a gap in.
    if (numbering_.empty()) return;
    // A freed numbered name becomes a gap of its base. Any split of its trailing digits may be
    // the one the numbering made ("N99...92" is "N99...9" and 2).
    const std::string& name = child.name_;
    size_t start = name.size();
    while (start > 0 && std::isdigit(static_cast<unsigned char>(name[start - 1]))) --start;
    for (size_t split = start; split < name.size(); ++split) {
        // Generated numbers have no leading zero, and eighteen digits are the most that surely fit
        // a long long. Freeing "N12" tries base "N" with 12 and then base "N1" with 2.
        if (name[split] == '0' || name.size() - split > 18) continue;
        auto known = numbering_.find(name.substr(0, split));
        if (known == numbering_.end()) continue;
        long long number = std::stoll(name.substr(split));
        // Numbers from `high` upwards are reached by counting, so they need no gap.
        if (number >= 2 && number < known->second.high) known->second.gaps.insert(number);
    }
}

// The name that results can differ from the one asked for, since a sibling's claim turns it into a
// numbered one. Callers that need the exact name should read it back.
void Node::set_name(std::string name) {
    if (name.empty()) name = std::string(get_class());
    if (!parent_) {
        if (name == name_) return;
        name_ = std::move(name);
        renamed.emit();
        return;
    }
    // Leave the parent's index first, so that keeping one's own name is not a clash.
    parent_->unindex_child_name(*this);
    name = parent_->unique_child_name(std::move(name));
    const bool changed = name != name_;
    name_ = std::move(name);
    parent_->index_child_name(*this);
    // Emitted last, so that handlers can already look the node up by its new name.
    if (changed) renamed.emit();
}

// Takes ownership of the child and returns a reference to it. A rejected child is logged and this
// node is returned instead, so the result is no proof that the child was added.
Node& Node::add_child(std::unique_ptr<Node> child) {
    if (!child) {
        log_error("add_child: the child is null.");
        return *this;
    }
    if (child->parent_) {
        log_error("add_child: '" + child->name_ + "' already has a parent.");
        return *this;
    }
    // Parents own their children, so a loop would cut the nodes off from any root and keep them
    // alive through one another. is_ancestor_of does not count the node itself, hence the separate
    // test.
    if (child.get() == this || child->is_ancestor_of(*this)) {
        log_error("add_child: a node cannot be its own descendant.");
        return *this;
    }
    if (child->name_.empty()) child->name_ = std::string(child->get_class());
    // Must come before indexing: a duplicate name would overwrite the sibling's entry in the
    // index.
    child->name_ = unique_child_name(std::move(child->name_));
    Node& ref = *child;
    ref.parent_ = this;
    children_.push_back(std::move(child));
    index_child_name(ref);
    if (tree_) {
        tree_->process_lists_dirty();
        // The whole subtree enters, parents first, before any of it becomes ready, children first.
        // A ready handler can therefore rely on its descendants being in the tree.
        ref.propagate_enter_tree(tree_);
        child_entered_tree.emit(&ref);
        ref.propagate_ready();
    }
    return ref;
}

// Passes ownership to the caller, so dropping the result destroys the child. Returns null if the
// node is not a child of this one.
std::unique_ptr<Node> Node::remove_child(Node& child) {
    if (child.parent_ != this) return nullptr;
    if (tree_) {
        // The child is still linked during these notifications, so exit handlers can reach its
        // parent and the tree.
        child_exiting_tree.emit(&child);
        child.propagate_exit_tree();
    }
    // Searched after the handlers have run, because they may have shifted or removed children.
    auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == &child; });
    if (it == children_.end()) return nullptr;  // a handler already moved it
    std::unique_ptr<Node> out = std::move(*it);
    children_.erase(it);
    unindex_child_name(*out);
    out->parent_ = nullptr;
    out->clear_foreign_owners(*out);
    return out;
}

void Node::move_child(Node& child, int index) {
    if (child.parent_ != this) return;
    int count = get_child_count();
    if (index < 0) index += count;
    // With four children, -1 becomes 3, 9 is cut to 3, and -7 becomes -3 and then 0.
    index = std::clamp(index, 0, count - 1);
    int from = child.get_index();
    if (from == index) return;
    std::unique_ptr<Node> moving = std::move(children_[static_cast<size_t>(from)]);
    children_.erase(children_.begin() + from);
    // The index is the final position, counted with the child already taken out: moving A to 2 in
    // A B C D gives B C A D.
    children_.insert(children_.begin() + index, std::move(moving));
    // The processing lists follow tree order, so a new sibling order makes them stale.
    if (tree_) tree_->process_lists_dirty();
}

Node* Node::get_child(int index) const {
    int count = get_child_count();
    // Negative indices count from the end. With three children, -1 is the last, while -4 becomes
    // -1 and gives null.
    if (index < 0) index += count;
    if (index < 0 || index >= count) return nullptr;
    return children_[static_cast<size_t>(index)].get();
}

std::vector<Node*> Node::get_children() const {
    // A snapshot, so the caller can add or remove children while walking it. The pointers do not
    // own the nodes.
    std::vector<Node*> out;
    out.reserve(children_.size());
    for (const auto& c : children_) out.push_back(c.get());
    return out;
}

int Node::get_index() const {
    // A node without a parent has no position. Otherwise the siblings are scanned, so the cost
    // grows with their number.
    if (!parent_) return -1;
    const auto& siblings = parent_->children_;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return -1;
}

bool Node::is_ancestor_of(const Node& node) const {
    for (const Node* p = node.parent_; p; p = p->parent_)
        if (p == this) return true;
    return false;
}

// --- Search ---

Node* Node::get_node(std::string_view path) const {
    // A relative path starts at this node and an empty one returns it. Empty parts, as left by
    // doubled or trailing slashes, are skipped like ".". A missing name, or ".." above the topmost
    // node, ends the walk with null.
    const Node* current = this;
    if (!path.empty() && path.front() == '/') {
        if (!tree_) return nullptr;
        current = nullptr;
        path.remove_prefix(1);
        // The first name of an absolute path is the root's.
        size_t slash = path.find('/');
        // For "/root/Level/Door" this is "root", and "Level/Door" is left for the loop below.
        // Without a slash, npos makes substr take the whole rest.
        std::string_view first = path.substr(0, slash);
        if (first != tree_->get_root().get_name()) return nullptr;
        current = &tree_->get_root();
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    while (!path.empty() && current) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            current = current->parent_;
            continue;
        }
        auto found = current->child_by_name_.find(part);
        current = found == current->child_by_name_.end() ? nullptr : found->second;
    }
    return const_cast<Node*>(current);
}

std::string Node::get_path() const {
    std::vector<const Node*> chain;
    for (const Node* n = this; n; n = n->parent_) chain.push_back(n);
    std::string out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        // Inside a tree the path gets a leading slash, the absolute form get_node accepts. For a
        // detached node it starts with the bare name of its topmost ancestor.
        if (!out.empty() || tree_) out += "/";
        out += (*it)->name_;
    }
    return out;
}

std::string Node::get_path_to(const Node& node) const {
    if (&node == this) return ".";
    std::vector<const Node*> mine, theirs;
    for (const Node* n = this; n; n = n->parent_) mine.push_back(n);
    for (const Node* n = &node; n; n = n->parent_) theirs.push_back(n);
    // Different topmost nodes mean separate trees, with no path between them.
    if (mine.back() != theirs.back()) return {};
    // Drop the shared ancestors, keeping the nearest one's place.
    while (mine.size() > 1 && theirs.size() > 1 && mine[mine.size() - 2] == theirs[theirs.size() - 2]) {
        mine.pop_back();
        theirs.pop_back();
    }
    // Both chains now end in the nearest common ancestor. From root/A/B to root/C/D they are B, A,
    // root and D, C, root: two steps up, then the names downwards, giving "../../C/D".
    std::string out;
    for (size_t i = 0; i + 1 < mine.size(); ++i) out += out.empty() ? ".." : "/..";
    for (size_t i = theirs.size() - 1; i-- > 0;) {
        if (!out.empty()) out += "/";
        out += theirs[i]->name_;
    }
    return out.empty() ? "." : out;
}

// Depth first, with a parent tested before its descendants. `out` doubles as the stop signal, so
// it has to be null at the start.
void Node::find_by_name(std::string_view name, Node*& out) const {
    for (const auto& c : children_) {
        if (out) return;
        // A child without an owner hides its whole subtree from the search, including descendants
        // that do have one.
        if (!c->owner_) continue;
        if (c->name_ == name) {
            out = c.get();
            return;
        }
        c->find_by_name(name, out);
    }
}

Node* Node::find_child(std::string_view name) const {
    Node* out = nullptr;
    find_by_name(name, out);
    return out;
}

// Collects matches in tree order and goes on below each match, so nested ones are found as well.
// Unowned children are skipped together with their subtrees.
void Node::find_by_kind(std::string_view class_name, std::vector<Node*>& out) const {
    for (const auto& c : children_) {
        if (!c->owner_) continue;
        if (c->is_class(class_name)) out.push_back(c.get());
        c->find_by_kind(class_name, out);
    }
}

std::vector<Node*> Node::find_children_by_kind(std::string_view class_name) const {
    std::vector<Node*> out;
    find_by_kind(class_name, out);
    return out;
}

// --- Owner ---

void Node::set_owner(Node* owner) {
    // Null clears the owner. Any other owner must already be above this node, so attach the node
    // before setting it.
    if (owner && !owner->is_ancestor_of(*this)) {
        log_error("set_owner: the owner of '" + name_ + "' must be one of its ancestors.");
        return;
    }
    owner_ = owner;
}

void Node::clear_foreign_owners(const Node& subtree_root) {
    // The detached root's owner can only lie above it, so that one goes unconditionally. Nodes
    // below keep an owner that is inside the subtree: when Room leaves Level, a Lamp owned by Room
    // keeps its owner, and a Lamp owned by Level loses it.
    if (this != &subtree_root) {
        Node* o = owner_.get();
        if (o && o != &subtree_root && !subtree_root.is_ancestor_of(*o)) owner_.reset();
    } else {
        owner_.reset();
    }
    for (auto& c : children_) c->clear_foreign_owners(subtree_root);
}

// --- Groups ---

void Node::add_to_group(const std::string& group) { groups_.insert(group); }
void Node::remove_from_group(const std::string& group) { groups_.erase(group); }

// --- Lifecycle ---

void Node::propagate_enter_tree(SceneTree* tree) {
    // Set before any handler runs, so that handlers find the node inside the tree.
    tree_ = tree;
    tree->node_entered(*this);
    // queue_free outside a tree could only set the flag; the request reaches the queue here.
    if (queued_for_deletion_) tree->queue_delete(*this);
    on_enter_tree();
    _enter_tree();
    tree_entered.emit();
    // Handlers may add or remove children, so the size is read again on each turn. A child added
    // by a handler has already entered, which the tree_ test detects.
    for (size_t i = 0; i < children_.size(); ++i) {
        Node* c = children_[i].get();
        if (c->tree_ != tree) c->propagate_enter_tree(tree);
    }
}

void Node::propagate_ready() {
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->propagate_ready();
    // Coming through here again, as when a node re-enters the tree, does not repeat a ready step
    // already done. The tree_ test covers a node that a child's handler has taken out.
    if (!ready_done_ && tree_) {
        ready_done_ = true;
        on_ready();
        _ready();
        ready.emit();
    }
}

void Node::propagate_exit_tree() {
    // Runs in the reverse of entering: last child first, and children before their parent. The
    // bound is checked again because handlers can shorten the list.
    for (size_t i = children_.size(); i-- > 0;) {
        if (i < children_.size() && children_[i]->tree_) children_[i]->propagate_exit_tree();
    }
    tree_exiting.emit();
    _exit_tree();
    on_exit_tree();
    if (tree_) tree_->node_exiting(*this);
    // Cleared between the two signals: tree_exiting handlers can still use the tree, tree_exited
    // handlers see the node outside it.
    tree_ = nullptr;
    tree_exited.emit();
}

void Node::queue_free() {
    // The flag keeps repeated requests from queueing the node twice. Outside a tree it is all that
    // is recorded, and entering one queues the node.
    if (queued_for_deletion_) return;
    queued_for_deletion_ = true;
    if (tree_) tree_->queue_delete(*this);
}

void Node::call_deferred(std::function<void()> call) {
    if (!defer_call(std::move(call))) {
        log_warning("call_deferred: '" + name_ + "' is not in the scene tree; the call is dropped.");
    }
}

bool Node::defer_call(std::function<void()> call) {
    if (!tree_) return false;
    // The queue may outlive the node. The weak handle then skips the call, so the call may refer
    // to the node's own members.
    WeakHandle<Node> self(this);
    tree_->call_deferred([self, call = std::move(call)] {
        if (self) call();
    });
    return true;
}

// --- Processing ---

void Node::set_process_mode(ProcessMode mode) {
    if (mode == process_mode_) return;
    process_mode_ = mode;
    on_process_mode_changed();
}

bool Node::can_process() const {
    if (!tree_) return false;
    ProcessMode mode = ProcessMode::Pausable;
    // The nearest node that does not inherit decides, starting with this one. If all of them
    // inherit, the node counts as pausable.
    for (const Node* n = this; n; n = n->parent_) {
        if (n->process_mode_ != ProcessMode::Inherit) {
            mode = n->process_mode_;
            break;
        }
    }
    switch (mode) {
        case ProcessMode::Disabled: return false;
        case ProcessMode::Always: return true;
        case ProcessMode::WhenPaused: return tree_->is_paused();
        default: return !tree_->is_paused();
    }
}

void Node::set_process(bool enable) {
    process_ = enable;
    // Outside a tree the flag is enough, since entering one marks the lists dirty anyway.
    if (tree_) tree_->process_lists_dirty();
}
void Node::set_physics_process(bool enable) {
    physics_process_ = enable;
    if (tree_) tree_->process_lists_dirty();
}
void Node::set_process_input(bool enable) {
    process_input_ = enable;
    if (tree_) tree_->process_lists_dirty();
}
void Node::set_process_internal(bool enable) {
    process_internal_ = enable;
    if (tree_) tree_->process_lists_dirty();
}

std::shared_ptr<Tween> Node::create_tween() {
    if (!tree_) {
        log_error("create_tween: '" + name_ + "' is not in the scene tree.");
        return nullptr;
    }
    auto tween = std::make_shared<Tween>();
    tween->bind_node(*this);
    // The tree keeps its own shared reference, so the tween goes on running if the caller drops
    // the result.
    tree_->add_tween(tween);
    return tween;
}

void Node::set_process_unhandled_input(bool enable) {
    process_unhandled_input_ = enable;
    if (tree_) tree_->process_lists_dirty();
}

}  // namespace eg
