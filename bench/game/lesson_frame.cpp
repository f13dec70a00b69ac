// The alphabet lesson at 1080 x 1920: a frame with the strip scrolling and 100,000 points on
// the pad, 500 finished strokes of 200 points (goal: under 1 ms of CPU for the engine's share,
// the pixel fill aside), finishing one stroke of 200 points (drawing it into the pad's picture), adding one point to a stroke of 100 and of 10,000 points (the same cost: no
// rebuilding of the line per point), and opening the screen from the menu (goal: under 10 ms).
#include <benchmark/benchmark.h>

#include <cmath>

// The game tests' headless run, compiled in here so the benchmark drives the same set-up.
#include "../../tests/game/support/game_test_env.cpp"
#include "discarding_sink.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/input/input_event_touch.hpp"
#include "engine/render/canvas_renderer.hpp"
#include "engine/render/line_2d.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_2d.hpp"
#include "lessons/draw_area_2d.hpp"
#include "lessons/gui_scroll_container.hpp"
#include "lessons/scroll_drawing.hpp"
#include "lessons/stroke_picture.hpp"
#include "world/agent.hpp"
#include "world/backpack.hpp"
#include "world/minigame_selection.hpp"

namespace {

using game::testing::GameTestEnv;

game::MiniGame_Selection* menu_of(GameTestEnv& env) {
    eg::Node* world = env.tree().get_current_scene();
    auto* agent = dynamic_cast<game::Agent*>(world->get_child(world->get_child_count() - 2));
    return agent ? dynamic_cast<game::MiniGame_Selection*>(agent->get_backpack()->find_child("MiniGame_Selection")) : nullptr;
}

game::Scroll_Drawing* open_abc(GameTestEnv& env) {
    env.enter_world("fire_button");
    game::MiniGame_Selection* menu = menu_of(env);
    if (!menu) return nullptr;
    menu->on_abc_pressed();
    env.frame();
    return dynamic_cast<game::Scroll_Drawing*>(env.tree().get_current_scene()->find_child("ABC"));
}

// `points` drag points on a wavy path across the pad, fed to the pad as the pipeline would.
void draw_stroke(game::Draw_Area2D& area, eg::Vector2 centre, float radius, int points, int seed) {
    area.touch_draw(eg::InputEventScreenTouch::make(0, true, centre));
    auto drag = std::make_shared<eg::InputEventScreenDrag>();
    for (int i = 0; i < points; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(points);
        drag->position = centre + eg::Vector2(radius * std::cos(6.0f * t + seed), radius * std::sin(9.0f * t + seed * 0.7f));
        area.touch_draw(drag);
    }
    area.touch_draw(eg::InputEventScreenTouch::make(0, false, centre));
}

// The lesson frame with the engine's drawing work but no pixel filling.
void BM_LessonFrameWithCanvasPass(benchmark::State& state) {
    GameTestEnv env({1080, 1920});
    game::Scroll_Drawing* screen = open_abc(env);
    eg::Renderer* renderer = env.renderer();
    if (!screen || !renderer) {
        state.SkipWithError("no lesson or no renderer");
        return;
    }
    game::Draw_Area2D* area = screen->get_draw_area();
    const eg::Vector2 pad = screen->get_pad()->get_global_position();
    for (int s = 0; s < 500; ++s)
        draw_stroke(*area, pad + eg::Vector2(static_cast<float>(s % 7 - 3) * 40.0f, static_cast<float>(s / 7 % 7 - 3) * 40.0f), 120.0f, 200, s);
    if (state.range(0) == 1) {
        // For comparison: every finished stroke drawn as its line each frame.
        for (eg::Line2D* l : area->get_lines()) l->set_visible(true);
        if (auto* picture = area->get_picture()) picture->set_visible(false);
    }
    screen->pressed_play();
    env.frames(2);
    DiscardingSink sink;
    for (auto _ : state) {
        env.frame();
        eg::CanvasPassStats stats = eg::draw_canvas(env.tree().get_root(), renderer->get_viewport(), sink);
        benchmark::DoNotOptimize(stats);
        // Keep the strip moving: rewind before it reaches the end.
        if (screen->get_strip() && screen->get_strip()->completed) screen->pressed_play();
    }
    state.counters["strokes"] = static_cast<double>(area->get_lines().size() - 1);
    state.counters["points"] = static_cast<double>(area->point_positions.size());
    state.counters["triangles_per_frame"] = benchmark::Counter(static_cast<double>(sink.triangles), benchmark::Counter::kAvgIterations);
}
// Argument 0: the game as it is; 1: the strokes' lines drawn instead of the pad's picture.
BENCHMARK(BM_LessonFrameWithCanvasPass)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A stroke of 200 points finished: drawn into the pad's picture (its region uploaded at the
// next frame's drawing).
void BM_FinishStroke(benchmark::State& state) {
    GameTestEnv env({1080, 1920});
    game::Scroll_Drawing* screen = open_abc(env);
    if (!screen) {
        state.SkipWithError("no lesson");
        return;
    }
    game::Draw_Area2D* area = screen->get_draw_area();
    const eg::Vector2 pad = screen->get_pad()->get_global_position();
    int s = 0;
    for (auto _ : state) {
        draw_stroke(*area, pad, 120.0f, 200, s++);
        state.PauseTiming();
        if (s % 100 == 0) area->clear_draw_data(), env.frame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FinishStroke)->Unit(benchmark::kMicrosecond);

// One more point on the active stroke of state.range(0) points; with `redraw` the line's
// triangles are made again too, as the next frame's drawing does once for all the points
// that came in during the frame.
void add_point_bench(benchmark::State& state, bool redraw) {
    GameTestEnv env({1080, 1920});
    game::Scroll_Drawing* screen = open_abc(env);
    if (!screen) {
        state.SkipWithError("no lesson");
        return;
    }
    game::Draw_Area2D* area = screen->get_draw_area();
    const eg::Vector2 pad = screen->get_pad()->get_global_position();
    area->touch_draw(eg::InputEventScreenTouch::make(0, true, pad));
    auto drag = std::make_shared<eg::InputEventScreenDrag>();
    const int base = static_cast<int>(state.range(0));
    for (int i = 0; i < base; ++i) {
        drag->position = pad + eg::Vector2(300.0f * std::cos(i * 0.01f), 300.0f * std::sin(i * 0.013f));
        area->touch_draw(drag);
    }
    eg::Line2D* line = area->line.get();
    int i = base;
    for (auto _ : state) {
        drag->position = pad + eg::Vector2(300.0f * std::cos(i * 0.01f), 300.0f * std::sin(i * 0.013f));
        area->touch_draw(drag);
        if (redraw) benchmark::DoNotOptimize(line->get_mesh().vertices.size());
        // Hold the stroke within a tenth of its length so every iteration measures about the
        // same line; taking the points off again costs one removal per point added.
        if (++i - base >= std::max(10, base / 10)) {
            while (line->get_point_count() > base) line->remove_point(line->get_point_count() - 1);
            area->point_positions.resize(static_cast<size_t>(base));
            i = base;
        }
    }
}
void BM_AddPointToStroke(benchmark::State& state) { add_point_bench(state, false); }
void BM_AddPointToStrokeAndRedraw(benchmark::State& state) { add_point_bench(state, true); }
BENCHMARK(BM_AddPointToStroke)->Arg(100)->Arg(10000)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_AddPointToStrokeAndRedraw)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The alphabet screen mounted from the menu and its first frame, then returned and freed.
void BM_OpenLesson(benchmark::State& state) {
    GameTestEnv env({1080, 1920});
    env.enter_world("fire_button");
    game::MiniGame_Selection* menu = menu_of(env);
    if (!menu) {
        state.SkipWithError("no menu");
        return;
    }
    for (auto _ : state) {
        menu->on_abc_pressed();
        env.frame();
        state.PauseTiming();
        if (auto* screen = dynamic_cast<game::Scroll_Drawing*>(env.tree().get_current_scene()->find_child("ABC"))) screen->return_to_world();
        env.frames(2);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenLesson)->Unit(benchmark::kMillisecond);

}  // namespace
