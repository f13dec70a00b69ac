// One whole headless frame of the main loop (Application::step) over an idle tree of 5,000 nodes.
#include <benchmark/benchmark.h>

#include "engine/app/application.hpp"

namespace {

// Times step() alone: the options, the tree and the start all come before the measured loop. The
// tree has 1 root + 50 branches + 50 * 99 leaves = 5,001 nodes.
void BM_HeadlessStep5000(benchmark::State& state) {
    eg::AppOptions o;
    o.headless = true;
    o.res_dir = std::string(EG_FIXTURES_DIR) + "/../../res";
    o.seed = 1;
    eg::Application app(o);
    auto root = std::make_unique<eg::Node>();
    for (int b = 0; b < 50; ++b) {
        auto& branch = root->add_new_child<eg::Node>("b" + std::to_string(b));
        for (int l = 0; l < 99; ++l) branch.add_new_child<eg::Node>("l" + std::to_string(l));
    }
    // The tree is moved into the application, so root is empty afterwards.
    if (!app.start(std::move(root))) {
        state.SkipWithError("the application did not start");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(app.step());
}
BENCHMARK(BM_HeadlessStep5000)->Unit(benchmark::kMicrosecond);

}  // namespace
