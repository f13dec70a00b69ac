// DA Rode at 1080 x 1920: one frame of a running game (the fall, the line test, the answer
// row, the hearts, the badge) with the engine's drawing work but no pixel filling, goal under
// 0.5 ms of CPU; the results table built from a file of 10,000 records (goal under 20 ms);
// one more record saved into it, encryption and atomic replace included (under 50 ms); the
// screen opened with 100 records (under 15 ms).
#include <benchmark/benchmark.h>

#include <chrono>

// The game tests' headless run, compiled in here so the benchmark drives the same set-up.
#include "../../tests/game/support/game_test_env.cpp"
#include "core/constants.hpp"
#include "da_rode/da_rode.hpp"
#include "da_rode/da_rode_game_logic.hpp"
#include "da_rode/data_record_scores.hpp"
#include "da_rode/game_modal.hpp"
#include "da_rode/potential_answers_control.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/storage/sha256.hpp"
#include "engine/render/canvas_renderer.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/base_button.hpp"
#include "engine/ui/label.hpp"
#include "world/minigame_selection.hpp"

namespace {

using game::testing::GameTestEnv;

class DiscardingSink : public eg::DrawSink {
public:
    void add_triangles(const eg::Ref<eg::Texture2D>&, eg::TextureFilter, const eg::Vertex*, int, const int*, int count) override {
        triangles += count / 3;
    }
    void set_clip(const std::optional<eg::Rect2>&) override {}
    int64_t triangles = 0;
};

game::Constants& constants_of(GameTestEnv& env) { return *dynamic_cast<game::Constants*>(env.tree().get_autoload("Constants")); }

game::DA_Rode* open_screen(GameTestEnv& env, eg::Node* world) {
    auto* menu = dynamic_cast<game::MiniGame_Selection*>(world->find_child("MiniGame_Selection"));
    menu->on_ez_pressed();
    env.frames(2);
    return dynamic_cast<game::DA_Rode*>(world->find_child("DA_Rode"));
}

// A store of `count` results, as the game writes them.
eg::Dictionary store_of(GameTestEnv& env, int count) {
    eg::Dictionary store;
    store.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        eg::Dictionary data;
        data.set("date", "12 / 30 / 26");
        data.set("score", std::to_string((i * 7919) % 5000));
        data.set("time", "1.25");
        eg::Dictionary record;
        record.set("data", data);
        store.set("uuid-" + eg::sha256_hex(std::to_string(i)), record);
    }
    env.master().verify_recursive_dir(constants_of(env).DA_RODE_DIR);
    return store;
}

void write_store(GameTestEnv& env, int count) {
    env.master().save_encrypted_json_data(constants_of(env).DA_RODE_PATH, constants_of(env).PUBLIC_KEY, store_of(env, count));
}

void press_right(game::Potential_Answers_Control* row) {
    for (const auto& handle : row->texture_button_array) {
        auto* label = dynamic_cast<eg::Label*>(handle->get_child(0));
        if (label->get_text() == std::to_string(row->active_block_answer)) {
            row->user_chosen_answer(handle.get());
            return;
        }
    }
}

void BM_DaRodeFrame(benchmark::State& state) {
    GameTestEnv env({1080, 1920});
    eg::Node* world = env.enter_world("fire_button");
    game::DA_Rode* screen = open_screen(env, world);
    game::DA_Rode_Game_Logic* logic = screen->get_game();
    eg::Renderer* renderer = env.renderer();
    if (!renderer) {
        state.SkipWithError("no renderer");
        return;
    }
    logic->init_da_rode();
    env.frames(5);
    DiscardingSink sink;
    int64_t frames = 0;
    for (auto _ : state) {
        if (!logic->game_start) logic->init_da_rode();
        if (++frames % 90 == 0) press_right(logic->get_answers());
        env.frame();
        eg::CanvasPassStats stats = eg::draw_canvas(env.tree().get_root(), renderer->get_viewport(), sink);
        benchmark::DoNotOptimize(stats);
    }
    state.counters["triangles_per_frame"] = benchmark::Counter(static_cast<double>(sink.triangles), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DaRodeFrame)->Unit(benchmark::kMicrosecond);

// Load, decrypt, parse, rank and build the first page of rows, then the frame that lays them out.
void BM_DaRodeTableFrom10000Records(benchmark::State& state) {
    GameTestEnv env({1080, 1920});
    eg::Node* world = env.enter_world("fire_button");
    write_store(env, 10000);
    game::DA_Rode* screen = open_screen(env, world);
    game::Data_Record_Scores* table = screen->get_game_modal()->get_data_record_scores();
    const std::string path = constants_of(env).DA_RODE_PATH;
    for (auto _ : state) {
        table->clear_column_nodes();
        env.frame();
        auto start = std::chrono::steady_clock::now();
        table->get_view_data(table->load_da_rode_json_data(path).as_dictionary());
        env.frame();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["ranked"] = static_cast<double>(table->ranked_row_count());
}
BENCHMARK(BM_DaRodeTableFrom10000Records)->Unit(benchmark::kMillisecond)->UseManualTime();

// The storage layer's share of the above: read, decrypt and parse the file of 10,000 records.
void BM_DaRodeLoad10000Records(benchmark::State& state) {
    GameTestEnv env({1080, 1920});
    eg::Node* world = env.enter_world("fire_button");
    write_store(env, 10000);
    game::DA_Rode* screen = open_screen(env, world);
    game::Data_Record_Scores* table = screen->get_game_modal()->get_data_record_scores();
    const std::string path = constants_of(env).DA_RODE_PATH;
    for (auto _ : state) benchmark::DoNotOptimize(table->load_da_rode_json_data(path));
}
BENCHMARK(BM_DaRodeLoad10000Records)->Unit(benchmark::kMillisecond);

void BM_DaRodeSaveInto10000Records(benchmark::State& state) {
    GameTestEnv env({1080, 1920});
    eg::Node* world = env.enter_world("fire_button");
    write_store(env, 10000);
    game::DA_Rode* screen = open_screen(env, world);
    game::Data_Record_Scores* table = screen->get_game_modal()->get_data_record_scores();
    const std::string path = constants_of(env).DA_RODE_PATH;
    eg::Dictionary result;
    result.set("score", "42");
    result.set("time", "0.5");
    result.set("date", "12 / 30 / 26");
    for (auto _ : state) {
        table->save_da_rode_dict_json(path, result);
        state.PauseTiming();
        env.frame();  // another clock reading, as for another game
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DaRodeSaveInto10000Records)->Unit(benchmark::kMillisecond);

void BM_DaRodeOpenWith100Records(benchmark::State& state) {
    GameTestEnv env({1080, 1920});
    eg::Node* world = env.enter_world("fire_button");
    write_store(env, 100);
    for (auto _ : state) {
        game::DA_Rode* screen = open_screen(env, world);
        state.PauseTiming();
        screen->pressed_return();
        env.frames(2);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DaRodeOpenWith100Records)->Unit(benchmark::kMillisecond);

}  // namespace
