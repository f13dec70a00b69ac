// Node types for the core tests: they write what happens to them into a shared journal.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/class_db.hpp"
#include "engine/core/node.hpp"
#include "engine/core/scene_tree.hpp"

namespace eg_test {

using Journal = std::vector<std::string>;

// Records enter, ready, exit, process, physics and input calls as "<event>:<name>".
class RecordingNode : public eg::Node {
    EG_CLASS(RecordingNode, eg::Node)
public:
    RecordingNode() = default;
    // The journal is borrowed, not owned, and must outlive the node. Tests therefore declare it
    // before the tree and the nodes, so it is destroyed last.
    RecordingNode(std::string name, Journal* journal) : journal_(journal) { set_name(std::move(name)); }

    void _enter_tree() override { note("enter"); }
    void _exit_tree() override { note("exit"); }
    void _ready() override { note("ready"); }
    void _process(double) override { note("process"); }
    void _physics_process(double) override { note("physics"); }
    void _input(const eg::Ref<eg::InputEvent>&) override {
        note("input");
        // Marks the event as handled only when a test asks for it; the tree check covers a node
        // that is called outside any tree.
        if (handle_input && get_tree()) get_tree()->set_input_as_handled();
    }
    void _unhandled_input(const eg::Ref<eg::InputEvent>&) override { note("unhandled"); }

    // Properties for the registry tests.
    int get_count() const { return count_; }
    void set_count(int v) { count_ = v; }
    double get_speed() const { return speed_; }
    void set_speed(double v) { speed_ = v; }
    const std::string& get_label() const { return label_; }
    void set_label(const std::string& v) { label_ = v; }
    eg::Vector2 get_offset() const { return offset_; }
    void set_offset(eg::Vector2 v) { offset_ = v; }
    eg::Color get_tint() const { return tint_; }
    void set_tint(eg::Color v) { tint_ = v; }
    bool is_active() const { return active_; }
    void set_active(bool v) { active_ = v; }
    eg::Rect2 get_area() const { return area_; }
    void set_area(eg::Rect2 v) { area_ = v; }

    void poke() { note("poke"); }
    // The value goes before the name that note() appends: 7 on node "t" gives "poke_with:7:t".
    void poke_with(int value) { note("poke_with:" + std::to_string(value)); }

    // Off by default, so the node records input without consuming it.
    bool handle_input = false;
    eg::Signal<int> changed{this, "changed"};

private:
    // Stays null for a default-constructed node, which then records nothing.
    Journal* journal_ = nullptr;
    int count_ = 0;
    double speed_ = 1.5;
    std::string label_ = "none";
    eg::Vector2 offset_;
    eg::Color tint_;
    bool active_ = true;
    eg::Rect2 area_;

    // Reads the name at the moment of the event, so a renamed node writes its new name from then
    // on.
    void note(const std::string& what) {
        if (journal_) journal_->push_back(what + ":" + get_name());
    }
};

// Makes a RecordingNode writing into `journal`.
inline std::unique_ptr<RecordingNode> make_node(const std::string& name, Journal& journal) {
    // Passes the address on, so nodes made with the same journal interleave their lines in the
    // order things happened.
    return std::make_unique<RecordingNode>(name, &journal);
}

}  // namespace eg_test
