// Adding 10,000 children to one parent, as the game's lists build their rows: unnamed Node2Ds
// (every one takes its class name, so each add is a clash to number), distinctly named ones,
// and unnamed ones under a parent in a live tree. Goal: under 10 ms for 10,000 unnamed adds.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/scene_tree.hpp"
#include "engine/render/node_2d.hpp"

namespace {

constexpr int CHILDREN = 10000;

void BM_Add10000UnnamedNode2D(benchmark::State& state) {
    for (auto _ : state) {
        auto parent = std::make_unique<eg::Node2D>();
        for (int i = 0; i < CHILDREN; ++i) parent->add_child(std::make_unique<eg::Node2D>());
        benchmark::DoNotOptimize(parent->get_child(-1));
        state.PauseTiming();
        parent.reset();
        state.ResumeTiming();
    }
    state.counters["ns_per_add"] = benchmark::Counter(CHILDREN, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Add10000UnnamedNode2D)->Unit(benchmark::kMillisecond);

void BM_Add10000DistinctlyNamedNode2D(benchmark::State& state) {
    for (auto _ : state) {
        auto parent = std::make_unique<eg::Node2D>();
        for (int i = 0; i < CHILDREN; ++i) parent->add_new_child<eg::Node2D>("row" + std::to_string(i));
        benchmark::DoNotOptimize(parent->get_child(-1));
        state.PauseTiming();
        parent.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Add10000DistinctlyNamedNode2D)->Unit(benchmark::kMillisecond);

// The parent is the current scene: every add also enters the tree and readies the child.
void BM_Add10000UnnamedNode2DInATree(benchmark::State& state) {
    for (auto _ : state) {
        eg::SceneTree tree;
        auto scene = std::make_unique<eg::Node2D>();
        eg::Node2D* parent = scene.get();
        tree.set_current_scene(std::move(scene));
        for (int i = 0; i < CHILDREN; ++i) parent->add_child(std::make_unique<eg::Node2D>());
        benchmark::DoNotOptimize(parent->get_child(-1));
        state.PauseTiming();
        tree.set_current_scene(nullptr);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Add10000UnnamedNode2DInATree)->Unit(benchmark::kMillisecond);

}  // namespace
