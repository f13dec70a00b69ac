// The JSON writers on the ~10 MB scripture-shaped tree: the saved form (sorted keys, tabs)
// and the one-line form.
#include <benchmark/benchmark.h>

#include "engine/json/json_reader.hpp"
#include "engine/json/json_writer.hpp"
#include "scripture_sample.hpp"

namespace {

// Times both writers on one tree, which is parsed from the sample on first use and then shared, so
// neither run includes parsing after that. If the parse failed, the tree would be an empty
// Variant.
const eg::Variant& tree() {
    static const eg::Variant value = eg::json::parse(eg::bench::make_scripture_json()).value_or(eg::Variant());
    return value;
}

void BM_stringify_sorted(benchmark::State& state) {
    size_t bytes = 0;
    for (auto _ : state) {
        std::string text = eg::json::stringify(tree());
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    // Throughput counts bytes written, not read: the tree is const, so the last pass's size stands
    // for every pass.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_stringify_sorted)->Unit(benchmark::kMillisecond);

void BM_stringify_compact(benchmark::State& state) {
    size_t bytes = 0;
    for (auto _ : state) {
        std::string text = eg::json::stringify_compact(tree());
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_stringify_compact)->Unit(benchmark::kMillisecond);

}  // namespace
