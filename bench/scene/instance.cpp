// Instancing a scene of 1,000 nodes from its PackedScene. Goal: a million nodes a second.
#include <benchmark/benchmark.h>

#include "engine/core/core_classes.hpp"
#include "engine/core/timer.hpp"
#include "engine/scene/packed_scene.hpp"
#include "engine/scene/resource_loader.hpp"

namespace {

// 1,000 nodes: a root and 9 groups of 110 (the first of each a Timer with properties).
eg::Variant make_scene_description() {
    eg::Array groups;
    for (int g = 0; g < 9; ++g) {
        eg::Array leaves;
        for (int l = 0; l < 110; ++l) {
            eg::Dictionary leaf{{"name", "leaf" + std::to_string(l)}, {"type", "Node"}};
            // The first leaf's type is overwritten before it joins the array, so each group mixes
            // one Timer carrying two property values with 109 plain Nodes.
            if (l == 0) {
                leaf.set("type", "Timer");
                leaf.set("properties", eg::Dictionary{{"wait_time", 0.5}, {"one_shot", true}});
            }
            leaves.push_back(leaf);
        }
        groups.push_back(eg::Dictionary{{"name", "group" + std::to_string(g)}, {"type", "Node"},
                                        {"groups", eg::Array{eg::Variant("g")}}, {"children", leaves}});
    }
    return eg::Dictionary{{"root", eg::Dictionary{{"name", "Root"}, {"type", "Node"}, {"children", groups}}}};
}

void BM_Instance1000Nodes(benchmark::State& state) {
    // The description gives types by name, so the classes are registered before the scene is built
    // from it.
    eg::register_core_classes(eg::ClassDB::singleton());
    eg::ResourceLoader loader("/nonexistent");
    eg::Ref<eg::PackedScene> scene = eg::PackedScene::from_variant(make_scene_description(), "bench.scene", loader);
    size_t nodes = scene->node_count();
    for (auto _ : state) {
        // The root goes out of scope at the end of each pass, so the measured time covers
        // destroying the 1,000 nodes as well as creating them.
        std::unique_ptr<eg::Node> root = scene->instantiate();
        benchmark::DoNotOptimize(root.get());
    }
    // Items are nodes, not passes, so the reported items per second compare directly with the
    // goal: a million a second means 1,000 microseconds a pass.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * nodes));
    state.counters["nodes"] = static_cast<double>(nodes);
}
BENCHMARK(BM_Instance1000Nodes)->Unit(benchmark::kMicrosecond);

}  // namespace
