// DA Rode at 1080 x 1920: one frame of a running game (the fall, the line test, the answer
// row, the hearts, the badge) with the engine's drawing work but no pixel filling, goal under
// 0.5 ms of CPU, also while the answers' feedback animates; the chooser opened and a level
// started, under 5 ms; the results table built from a file of 10,000 records (goal under 20 ms of
// wall time), with its stages on their own; one more record saved into it, encryption and
// atomic replace included (under 50 ms of wall time); the screen opened with 100 records
// (under 15 ms); the table's fill and one more save near the file's 64 MiB cap, in time and
// in peak memory (for the record).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

// The game tests' headless run, compiled in here so the benchmark drives the same set-up.
#include "../../tests/game/support/game_test_env.cpp"
#include "core/constants.hpp"
#include "da_rode/da_rode.hpp"
#include "da_rode/da_rode_game_logic.hpp"
#include "da_rode/data_record_scores.hpp"
#include "da_rode/heart_chances.hpp"
#include "da_rode/game_modal.hpp"
#include "da_rode/potential_answers_control.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/json/json_document.hpp"
#include "engine/json/json_writer.hpp"
#include "engine/storage/file_access.hpp"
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

// An answer button showing the right answer (or a wrong one) pressed.
void press(game::Potential_Answers_Control* row, bool right) {
    for (const auto& handle : row->texture_button_array) {
        auto* label = dynamic_cast<eg::Label*>(handle->get_child(0));
        if ((label->get_text() == std::to_string(row->active_block_answer)) == right) {
            row->user_chosen_answer(handle.get());
            return;
        }
    }
}

// Frames of a running game, a press every `every` frames, every `wrong_every`-th of them wrong
// (0: none); a game that ends starts again.
void run_game_frames(benchmark::State& state, int every, int wrong_every) {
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
    int64_t frames = 0, presses = 0, animating = 0;
    for (auto _ : state) {
        if (!logic->game_start) logic->init_da_rode();
        if (++frames % every == 0) {
            ++presses;
            press(logic->get_answers(), wrong_every == 0 || presses % wrong_every != 0);
        }
        env.frame();
        animating += logic->get_feedback().animating();
        eg::CanvasPassStats stats = eg::draw_canvas(env.tree().get_root(), renderer->get_viewport(), sink);
        benchmark::DoNotOptimize(stats);
    }
    state.counters["animating_share"] = frames ? static_cast<double>(animating) / static_cast<double>(frames) : 0.0;
    state.counters["triangles_per_frame"] = benchmark::Counter(static_cast<double>(sink.triangles), benchmark::Counter::kAvgIterations);
}

void BM_DaRodeFrame(benchmark::State& state) { run_game_frames(state, 90, 0); }
BENCHMARK(BM_DaRodeFrame)->Unit(benchmark::kMicrosecond);

// The same frame while the answer buttons always move: a press every 12 frames (a fifth of a
// second, half the length of the motion), three right and one wrong, so the green pop and the
// red shake, the broken heart's burst and, every twelfth press, the end's big score all run.
void BM_DaRodeFrameWithFeedback(benchmark::State& state) { run_game_frames(state, 12, 4); }
BENCHMARK(BM_DaRodeFrameWithFeedback)->Unit(benchmark::kMicrosecond);

// The difficulty button pressed (the chooser opens and is drawn), then a level (the chooser
// closes, the game starts at that level and its first frame runs), at 1080 x 1920; the game
// is then ended outside the timing.
void BM_DaRodeChooseAndStartALevel(benchmark::State& state) {
    GameTestEnv env({1080, 1920});
    eg::Node* world = env.enter_world("fire_button");
    game::DA_Rode* screen = open_screen(env, world);
    game::DA_Rode_Game_Logic* logic = screen->get_game();
    int level = 0;
    for (auto _ : state) {
        screen->pressed_difficulty();
        env.frame();
        screen->pressed_level(level);
        env.frame();
        state.PauseTiming();
        if (!logic->game_start) state.SkipWithError("the level did not start");
        while (logic->get_hearts()->live_hearts > 0) logic->get_hearts()->lose_heart_state();
        logic->game_over_state();
        env.frames(2);
        level = (level + 1) % 5;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DaRodeChooseAndStartALevel)->Unit(benchmark::kMillisecond);

// The screen open at 1080 x 1920 over a file of `records` results (none: no file).
struct OpenTable {
    explicit OpenTable(int records) {
        eg::Node* world = env.enter_world("fire_button");
        if (records > 0) write_store(env, records);
        table = open_screen(env, world)->get_game_modal()->get_data_record_scores();
    }
    GameTestEnv env{{1080, 1920}};
    game::Data_Record_Scores* table = nullptr;
    const std::string& path() { return constants_of(env).DA_RODE_PATH; }
};

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The fill as the panel's opening runs it: the file read, decrypted and parsed in place, the
// records ranked and the first page of rows built at the end of the frame, then laid out.
void BM_DaRodeTableFrom10000Records(benchmark::State& state) {
    OpenTable open(10000);
    for (auto _ : state) {
        open.table->clear_column_nodes();
        open.env.frame();
        auto start = std::chrono::steady_clock::now();
        open.table->init_rank_score_view();
        open.env.frame();
        state.SetIterationTime(seconds_since(start));
    }
    state.counters["ranked"] = static_cast<double>(open.table->ranked_row_count());
    state.counters["rows_built"] = static_cast<double>(open.table->row_data_children.size());
}
BENCHMARK(BM_DaRodeTableFrom10000Records)->Unit(benchmark::kMillisecond)->UseManualTime();

// Its first stage: the file read, decrypted and parsed in place.
void BM_DaRodeLoadTable10000Records(benchmark::State& state) {
    OpenTable open(10000);
    for (auto _ : state) benchmark::DoNotOptimize(open.table->load_da_rode_json_document(open.path()));
}
BENCHMARK(BM_DaRodeLoadTable10000Records)->Unit(benchmark::kMillisecond);

// The file read and decrypted alone.
void BM_DaRodeDecrypt10000Records(benchmark::State& state) {
    OpenTable open(10000);
    const std::string key = constants_of(open.env).PUBLIC_KEY;
    for (auto _ : state) benchmark::DoNotOptimize(eg::FileAccess::open_encrypted(open.path(), eg::FileAccess::Mode::READ, key));
}
BENCHMARK(BM_DaRodeDecrypt10000Records)->Unit(benchmark::kMillisecond);

// The rest: ranking the parsed records and building the first page, then the frame.
void BM_DaRodeRankAndShow10000Records(benchmark::State& state) {
    OpenTable open(0);
    const std::shared_ptr<const eg::json::Document> store = eg::json::Document::parse(eg::json::stringify(store_of(open.env, 10000)));
    for (auto _ : state) {
        open.table->clear_column_nodes();
        open.env.frame();
        auto start = std::chrono::steady_clock::now();
        open.table->get_view_data(store);
        open.env.frame();
        state.SetIterationTime(seconds_since(start));
    }
}
BENCHMARK(BM_DaRodeRankAndShow10000Records)->Unit(benchmark::kMillisecond)->UseManualTime();

// The save's first stage: the whole store read back as a Variant tree, to be added to.
void BM_DaRodeLoad10000Records(benchmark::State& state) {
    OpenTable open(10000);
    for (auto _ : state) benchmark::DoNotOptimize(open.table->load_da_rode_json_data(open.path()));
}
BENCHMARK(BM_DaRodeLoad10000Records)->Unit(benchmark::kMillisecond);

// One more game saved into the file of 10,000 records, in wall time: the load, the JSON text,
// the encryption, the write, fsync and the rename.
void BM_DaRodeSaveInto10000Records(benchmark::State& state) {
    OpenTable open(10000);
    eg::Dictionary result;
    result.set("score", "42");
    result.set("time", "0.5");
    result.set("date", "12 / 30 / 26");
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        if (!open.table->save_da_rode_dict_json(open.path(), result)) state.SkipWithError("not saved");
        state.SetIterationTime(seconds_since(start));
        open.env.frame();  // another clock reading, as for another game
    }
}
BENCHMARK(BM_DaRodeSaveInto10000Records)->Unit(benchmark::kMillisecond)->UseManualTime();

// Near the save file's cap (64 MiB, about 400,000 games): a file of some 62 MiB. Each case also
// reports the memory it takes: the process's peak resident memory (VmHWM, reset once the file is
// written and the set-up's freed memory returned) above what it held before.
double status_mib(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return std::strtod(line.c_str() + std::strlen(field), nullptr) / 1024.0;
    return 0.0;
}

int near_cap_records(GameTestEnv& env) {
    const double per_record = static_cast<double>(eg::json::stringify(store_of(env, 1000)).size()) / 1000.0;
    return static_cast<int>(62.0 * 1024 * 1024 / per_record);
}

struct NearCapTable {
    NearCapTable() : open(0) {
        records = near_cap_records(open.env);
        write_store(open.env, records);
        file_mib = static_cast<double>(std::filesystem::file_size(open.path())) / (1024.0 * 1024.0);
    }
    // The memory before the measured work, and the peak from now on.
    void start_measuring() {
        malloc_trim(0);  // the set-up's freed memory back to the system, so that the work's own shows
        std::ofstream("/proc/self/clear_refs") << "5";
        rss_before = status_mib("VmRSS:");
    }
    void report(benchmark::State& state) const {
        state.counters["records"] = records;
        state.counters["file_MiB"] = file_mib;
        state.counters["rss_before_MiB"] = rss_before;
        state.counters["peak_above_MiB"] = status_mib("VmHWM:") - rss_before;
    }
    OpenTable open;
    int records = 0;
    double file_mib = 0.0, rss_before = 0.0;
};

// The table filled from it as the panel's opening fills it, in wall time.
void BM_DaRodeTableNearTheCap(benchmark::State& state) {
    NearCapTable near;
    near.start_measuring();
    for (auto _ : state) {
        near.open.table->clear_column_nodes();
        near.open.env.frame();
        auto start = std::chrono::steady_clock::now();
        near.open.table->init_rank_score_view();
        near.open.env.frame();
        state.SetIterationTime(seconds_since(start));
    }
    near.report(state);
    state.counters["ranked"] = static_cast<double>(near.open.table->ranked_row_count());
}
BENCHMARK(BM_DaRodeTableNearTheCap)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// One more game saved into it, in wall time: the load as a Variant tree, the JSON text, the
// encryption, the write, fsync and the rename.
void BM_DaRodeSaveNearTheCap(benchmark::State& state) {
    NearCapTable near;
    eg::Dictionary result;
    result.set("score", "42");
    result.set("time", "0.5");
    result.set("date", "12 / 30 / 26");
    near.start_measuring();
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        if (!near.open.table->save_da_rode_dict_json(near.open.path(), result)) state.SkipWithError("not saved");
        state.SetIterationTime(seconds_since(start));
        near.open.env.frame();
    }
    near.report(state);
}
BENCHMARK(BM_DaRodeSaveNearTheCap)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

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
