// One frame of the garden world at 1080 x 1920 while the agent walks and the dove explores:
// the physics step (agent, dove, areas, tile collisions), the per-frame work and the drawing
// of the visible tile cells, characters and interface. Goal: under 1 ms of CPU.
#include <benchmark/benchmark.h>

// The game tests' headless run, compiled in here so the benchmark drives the same set-up.
#include "../../tests/game/support/game_test_env.cpp"
#include "discarding_sink.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/render/canvas_renderer.hpp"
#include "engine/render/renderer.hpp"
#include "world/agent.hpp"

namespace {

using game::testing::GameTestEnv;

// The frame without drawing: physics step, timers, animations, per-frame calls, end of frame.
void BM_WorldFrameUpdate(benchmark::State& state) {
    GameTestEnv env({1080, 1920});
    env.enter_world("fire_button");
    env.key("Right", true);
    env.frames(5);
    int64_t frames = 0;
    for (auto _ : state) {
        env.frame();
        // Walk back and forth inside the garden.
        if (++frames % 240 == 0) {
            const bool right = (frames / 240) % 2 == 0;
            env.key(right ? "Left" : "Right", false);
            env.key(right ? "Right" : "Left", true);
        }
    }
}
BENCHMARK(BM_WorldFrameUpdate)->Unit(benchmark::kMicrosecond);

// The same frame with the drawing of the tree into the offscreen renderer.
void BM_WorldFrameWithDrawing(benchmark::State& state) {
    GameTestEnv env({1080, 1920});
    env.enter_world("fire_button");
    env.key("Right", true);
    env.frames(5);
    eg::Renderer* renderer = env.renderer();
    if (!renderer) {
        state.SkipWithError("no renderer");
        return;
    }
    for (auto _ : state) {
        env.frame();
        renderer->draw_frame(env.tree());
    }
    state.counters["items"] = renderer->get_stats().items_drawn;
}
BENCHMARK(BM_WorldFrameWithDrawing)->Unit(benchmark::kMicrosecond);

// The frame with the engine's drawing work but no pixel filling.
void BM_WorldFrameWithCanvasPass(benchmark::State& state) {
    GameTestEnv env({1080, 1920});
    env.enter_world("fire_button");
    env.key("Right", true);
    env.frames(5);
    eg::Renderer* renderer = env.renderer();
    if (!renderer) {
        state.SkipWithError("no renderer");
        return;
    }
    DiscardingSink sink;
    for (auto _ : state) {
        env.frame();
        eg::CanvasPassStats stats = eg::draw_canvas(env.tree().get_root(), renderer->get_viewport(), sink);
        benchmark::DoNotOptimize(stats);
    }
    state.counters["triangles_per_frame"] = benchmark::Counter(static_cast<double>(sink.triangles), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WorldFrameWithCanvasPass)->Unit(benchmark::kMicrosecond);

}  // namespace
