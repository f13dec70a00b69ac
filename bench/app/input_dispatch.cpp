// Dispatching 10,000 input events through Input (state, actions, emulation) and the tree's
// passes, over a tree of 5,000 nodes of which 50 take input.
#include <benchmark/benchmark.h>

#include "engine/core/scene_tree.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_event_key.hpp"
#include "engine/input/input_event_touch.hpp"

namespace {

// Measures events travelling from Input through its sink into a scene tree, where Listener nodes
// tally them in both input passes. Tree, action map and events are built once before timing and
// reused by each iteration.
class Listener : public eg::Node {
public:
    Listener() {
        set_process_input(true);
        set_process_unhandled_input(true);
    }
    void _input(const eg::Ref<eg::InputEvent>& e) override { seen += e->is_pressed() ? 1 : 0; }
    void _unhandled_input(const eg::Ref<eg::InputEvent>& e) override { seen += e->is_action("ui_left") ? 1 : 0; }
    int seen = 0;
};

void BM_Dispatch10000Events(benchmark::State& state) {
    eg::SceneTree tree;
    auto root = std::make_unique<eg::Node>();
    for (int b = 0; b < 50; ++b) {
        auto& branch = root->add_new_child<eg::Node>("b" + std::to_string(b));
        // 98 plain leaves plus one Listener give each branch 99 children, so the tree holds 1 + 50
        // * 100 = 5,001 nodes.
        for (int l = 0; l < 98; ++l) branch.add_new_child<eg::Node>("l" + std::to_string(l));
        branch.add_child(std::make_unique<Listener>());
    }
    tree.set_current_scene(std::move(root));
    auto map = std::make_shared<eg::InputMap>();
    map->load_defaults();
    eg::Input input(map);
    // The lambda holds the tree by reference, which works because tree is declared before input
    // and so outlives it.
    input.set_event_sink([&](const eg::Ref<eg::InputEvent>& e) { tree.dispatch_input(e); });
    std::vector<eg::Ref<eg::InputEvent>> events;
    for (int i = 0; i < 10000; ++i) {
        // Each press is followed by its release, and 10,000 divides by 4, so a pass ends on a
        // release and the next begins with a key press.
        switch (i % 4) {
            case 0: events.push_back(eg::InputEventKey::make(eg::Key::Left, true)); break;
            case 1: events.push_back(eg::InputEventKey::make(eg::Key::Left, false)); break;
            case 2: events.push_back(eg::InputEventScreenTouch::make(0, true, eg::Vector2(10, 10))); break;
            default: events.push_back(eg::InputEventScreenTouch::make(0, false, eg::Vector2(10, 10))); break;
        }
    }
    for (auto _ : state) {
        for (const auto& e : events) input.parse_input_event(e);
    }
    // Counts events rather than passes: 3 iterations report 30,000 items.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * events.size()));
}
BENCHMARK(BM_Dispatch10000Events)->Unit(benchmark::kMillisecond);

}  // namespace
