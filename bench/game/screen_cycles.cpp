// Each integration screen opened from the mini-game menu and closed by its return button
// 1,000 times in a row, headless: the resident memory after the thousandth close against the
// memory after a warm-up of 50 (goal: within 1 MB; the pictures and sounds the screen uses are
// cached by the first open, so what is left is what a cycle leaks), and the time of a cycle.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>

// The game tests' headless run, compiled in here so the benchmark drives the same set-up.
#include "../../tests/game/integration/screen_cycle.hpp"
#include "../../tests/game/support/game_test_env.cpp"

namespace {

using game::testing::GameTestEnv;
using game::testing::ScreenCycler;

constexpr int WARM_UP = 50;
constexpr int CYCLES = 1000;

// Resident set size of this process in bytes, from /proc/self/statm; 0 when unreadable.
double resident_bytes() {
    std::ifstream statm("/proc/self/statm");
    long pages_total = 0, pages_resident = 0;
    if (!(statm >> pages_total >> pages_resident)) return 0.0;
    return static_cast<double>(pages_resident) * static_cast<double>(::sysconf(_SC_PAGESIZE));
}

void BM_ScreenOpenAndClose(benchmark::State& state) {
    const game::testing::IntegrationScreen& screen = game::testing::integration_screens()[static_cast<size_t>(state.range(0))];
    state.SetLabel(screen.name);
    GameTestEnv env;
    ScreenCycler cycler(env);
    if (!cycler.ready()) {
        state.SkipWithError("the menu did not open");
        return;
    }
    for (int i = 0; i < WARM_UP; ++i) cycler.cycle(screen);
    const int64_t nodes = cycler.node_count();
    const double before = resident_bytes();
    int64_t drift = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        for (int i = 0; i < CYCLES; ++i) {
            const std::string fault = cycler.cycle(screen);
            if (!fault.empty()) {
                state.SkipWithError(fault.c_str());
                return;
            }
        }
        drift = cycler.node_count() - nodes;
    }
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    state.counters["cycle_ms"] = spent.count() / (static_cast<double>(CYCLES) * static_cast<double>(state.iterations()));
    state.counters["rss_growth_kB"] = (resident_bytes() - before) / 1024.0;
    state.counters["node_drift"] = static_cast<double>(drift);
}
BENCHMARK(BM_ScreenOpenAndClose)->DenseRange(0, static_cast<int>(game::testing::integration_screens().size()) - 1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
