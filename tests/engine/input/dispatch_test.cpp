// The journey of an event through the tree: input pass, interface stage, unhandled pass,
// picking stage; a handler that marks it handled ends it.
#include <gtest/gtest.h>

#include "engine/core/scene_tree.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_event_key.hpp"

namespace eg {
namespace {

// Sends key events through a small tree of listening nodes and compares the order in which they
// were reached. Each listener appends the pass and its own name to a log shared with the fixture,
// whose interface and picking stages write to the same log. A listener can be told to mark the
// event as handled in one pass, which shows where the journey stops.
class Listener : public Node {
    EG_CLASS(Listener, Node)
public:
    Listener(std::string name, std::vector<std::string>* log, std::string handle_in = {})
        : log_(log), handle_in_(std::move(handle_in)) {
        set_name(std::move(name));
        set_process_input(true);
        set_process_unhandled_input(true);
    }
    void _input(const Ref<InputEvent>&) override { note("input"); }
    void _unhandled_input(const Ref<InputEvent>&) override { note("unhandled"); }

private:
    // Not owned: the log belongs to the fixture and is written to whenever an event arrives.
    std::vector<std::string>* log_;
    std::string handle_in_;
    void note(const std::string& pass) {
        log_->push_back(pass + ":" + get_name());
        // Noted before it is marked, so the node that ends the journey is still the last entry.
        // The node must be inside a tree here.
        if (pass == handle_in_) get_tree()->set_input_as_handled();
    }
};

EG_REGISTER_CLASS(Listener) {}

struct DispatchFixture : ::testing::Test {
    SceneTree tree;
    std::vector<std::string> log;
    void build(const std::string& child_handles_in = {}) {
        auto parent = std::make_unique<Listener>("parent", &log);
        // The child is added before its sibling, so it is reached after it: both passes visit
        // later siblings first and parents after their children.
        parent->add_child(std::make_unique<Listener>("child", &log, child_handles_in));
        parent->add_child(std::make_unique<Listener>("sibling", &log));
        tree.set_current_scene(std::move(parent));
        tree.set_gui_input_stage([this](const Ref<InputEvent>&) { log.push_back("gui"); });
        tree.set_picking_input_stage([this](const Ref<InputEvent>&) { log.push_back("picking"); });
    }
};

TEST_F(DispatchFixture, PassesRunInOrderAndDeepestLastNodesFirst) {
    build();
    tree.dispatch_input(InputEventKey::make(Key::A, true));
    EXPECT_EQ(log, (std::vector<std::string>{"input:sibling", "input:child", "input:parent", "gui",
                                             "unhandled:sibling", "unhandled:child", "unhandled:parent",
                                             "picking"}));
}

TEST_F(DispatchFixture, HandledInTheInputPassEndsTheJourney) {
    build("input");
    tree.dispatch_input(InputEventKey::make(Key::A, true));
    // The sibling comes before the child and so still sees the event; the parent and all later
    // stages do not.
    EXPECT_EQ(log, (std::vector<std::string>{"input:sibling", "input:child"}));
    EXPECT_TRUE(tree.is_input_handled());
}

TEST_F(DispatchFixture, HandledInTheGuiStageSkipsUnhandledAndPicking) {
    build();
    // Replaces the stage installed by build().
    tree.set_gui_input_stage([this](const Ref<InputEvent>&) {
        log.push_back("gui");
        tree.set_input_as_handled();
    });
    tree.dispatch_input(InputEventKey::make(Key::A, true));
    EXPECT_EQ(log, (std::vector<std::string>{"input:sibling", "input:child", "input:parent", "gui"}));
    // The next event starts unhandled.
    log.clear();
    tree.set_gui_input_stage(nullptr);
    tree.dispatch_input(InputEventKey::make(Key::B, true));
    // The full journey has 8 entries; without the interface stage 7 remain. A handled flag left
    // over from the first event would cut this short.
    EXPECT_EQ(log.size(), 7u);
}

TEST_F(DispatchFixture, HandledInTheUnhandledPassSkipsPicking) {
    build("unhandled");
    tree.dispatch_input(InputEventKey::make(Key::A, true));
    EXPECT_EQ(log.back(), "unhandled:child");
}

TEST_F(DispatchFixture, PausedNodesGetNoInput) {
    build();
    tree.set_pause(true);
    // The child runs on its own mode although its parent is paused. The two stages are not nodes,
    // so the pause does not hold them back.
    tree.get_current_scene()->get_node("child")->set_process_mode(ProcessMode::Always);
    tree.dispatch_input(InputEventKey::make(Key::A, true));
    EXPECT_EQ(log, (std::vector<std::string>{"input:child", "gui", "unhandled:child", "picking"}));
}

TEST_F(DispatchFixture, InputFeedsTheTreeThroughItsSink) {
    build();
    auto map = std::make_shared<InputMap>();
    map->load_defaults();
    Input input(map);
    input.set_event_sink([this](const Ref<InputEvent>& e) { tree.dispatch_input(e); });
    input.parse_input_event(InputEventKey::make(Key::Escape, true));
    // Three nodes in each of two passes plus the two stages make 8, so the event arrived exactly
    // once.
    EXPECT_EQ(log.size(), 8u);
}

}  // namespace
}  // namespace eg
