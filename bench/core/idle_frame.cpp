// One frame of an idle tree of 5,000 nodes (physics step, per-frame pass, end of frame).
// Goal: under 0.2 ms.
#include <benchmark/benchmark.h>

#include "engine/core/scene_tree.hpp"

namespace {

// 5,000 nodes: 50 branches of 99 leaves under one scene root.
std::unique_ptr<eg::Node> make_idle_scene() {
    auto root = std::make_unique<eg::Node>();
    root->set_name("Scene");
    for (int b = 0; b < 50; ++b) {
        auto& branch = root->add_new_child<eg::Node>("branch" + std::to_string(b));
        for (int l = 0; l < 99; ++l) branch.add_new_child<eg::Node>("leaf" + std::to_string(l));
    }
    return root;
}

void BM_IdleFrame5000(benchmark::State& state) {
    eg::SceneTree tree;
    tree.set_current_scene(make_idle_scene());
    for (auto _ : state) {
        tree.physics_step(1.0 / 60.0);
        tree.process_frame(1.0 / 60.0);
        tree.flush_end_of_frame();
    }
    state.counters["nodes"] = static_cast<double>(tree.get_node_count());
}
BENCHMARK(BM_IdleFrame5000)->Unit(benchmark::kMicrosecond);

// The same tree with one node in 50 doing per-frame work, to see the pass itself.
class Ticker : public eg::Node {
public:
    Ticker() { set_process(true); }
    void _process(double delta) override { total += delta; }
    double total = 0.0;
};

void BM_Frame5000With100Processing(benchmark::State& state) {
    eg::SceneTree tree;
    auto scene = make_idle_scene();
    for (int i = 0; i < 100; ++i) scene->add_child(std::make_unique<Ticker>());
    tree.set_current_scene(std::move(scene));
    for (auto _ : state) {
        tree.physics_step(1.0 / 60.0);
        tree.process_frame(1.0 / 60.0);
        tree.flush_end_of_frame();
    }
}
BENCHMARK(BM_Frame5000With100Processing)->Unit(benchmark::kMicrosecond);

}  // namespace
