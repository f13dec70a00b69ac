// The scripture reader: opening it to its first drawn books page (the 9 MB file read and
// parsed included; goal under 16 ms, and under 60 MB of peak memory with the reader open),
// the verses page of Psalm 119 built and laid out (176 verse blocks; goal under 6 ms), play
// to the first narrated sample of a verse without a packaged clip (goal under 30 ms), the
// longest frame while a whole chapter is narrated (goal under 16 ms) and the memory from
// verse to verse over Psalm 119.
//   bench_game_reader --benchmark_filter=FirstInProcess   (run alone: the cold, first-time figure)
// The open figures are a device's share of the work: the software renderer's own pixel fill,
// which a phone's graphics chip does, is measured and left out (see open_and_draw).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>

// The game tests' headless run, compiled in here so the benchmark drives the same set-up.
#include "../../tests/game/support/game_test_env.cpp"
#include "discarding_sink.hpp"
#include "uploading_sink.hpp"
#include "core/constants.hpp"
#include "engine/audio/audio_stream_player.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/render/canvas_renderer.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/packed_scene.hpp"
#include "engine/ui/button.hpp"
#include "reader/bible.hpp"
#include "reader/bible_ui.hpp"
#include "reader/verse_synthesizer.hpp"

namespace {

using game::Bible;
using game::Bible_UI;
using game::testing::GameTestEnv;
using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

// Resident memory now, from /proc (MB).
double resident_mb() {
    std::ifstream in("/proc/self/statm");
    long pages = 0, resident = 0;
    in >> pages >> resident;
    return static_cast<double>(resident) * 4096.0 / 1e6;
}
double peak_mb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1e3;
}

// Mounts the reader as the mini-game menu does and runs the frame that starts it.
Bible_UI* open_reader(GameTestEnv& env) {
    eg::Ref<eg::PackedScene> scene = env.scene(game::Constants::BIBLE);
    eg::Node* mount = env.tree().get_current_scene()->find_child("Agent_UI");
    env.master().add_node_to_current_scene("Agent_UI", scene);
    auto* screen = dynamic_cast<Bible*>(mount->get_child(mount->get_child_count() - 1));
    return screen ? screen->get_reader() : nullptr;
}
void close_reader(GameTestEnv& env, Bible_UI* reader) {
    auto* screen = dynamic_cast<Bible*>(reader->get_parent()->get_parent());
    env.master().world_return(screen, screen->get_camera());
    env.frame();
}
eg::Button* find_button(const eg::Array& list, const std::string& text) {
    for (const eg::Variant& v : list)
        if (auto* b = dynamic_cast<eg::Button*>(v.as_object()); b && b->get_text() == text) return b;
    return nullptr;
}
void open_chapter(GameTestEnv& env, Bible_UI* reader, const std::string& book, const std::string& chapter) {
    reader->pressed_book(find_button(reader->books_available, book));
    env.frame();
    reader->pressed_chapter(find_button(reader->chapters_available, "CHAPTER " + chapter));
    env.frame();
}

// What the first drawn books page costs a device: the mount (the file read and the books
// found, 66 book buttons), the frame's layout, and the first drawing's CPU share: the walk, the
// glyphs rasterised, the pictures decoded (or taken from their workers) and handed to the
// renderer, measured as one pass through a sink that uploads and fills nothing. The headless
// software renderer also fills every pixel itself, which a phone's graphics chip does: that
// share is the frame then drawn in software, pictures in hand, less its walk, and is left out
// here (it is the `fill_ms` counter; `drawn_ms` is everything, fill included).
struct OpenTimes {
    double data = 0, laid_out = 0, first_pass = 0, software_draw = 0, canvas = 0;
    double pictures() const { return std::max(0.0, first_pass - canvas); }  // glyphs, decoded and uploaded
    double fill() const { return std::max(0.0, software_draw - canvas); }
    double device() const { return laid_out + first_pass; }
    double drawn() const { return device() + fill(); }  // with the software fill
};
OpenTimes open_and_draw(GameTestEnv& env, Bible_UI*& reader) {
    OpenTimes t;
    const auto start = Clock::now();
    reader = open_reader(env);
    t.data = ms_since(start);
    env.frame();
    t.laid_out = ms_since(start);
    UploadingSink uploading(*env.renderer());
    auto at = Clock::now();
    eg::CanvasPassStats first = eg::draw_canvas(env.tree().get_root(), env.renderer()->get_viewport(), uploading);
    benchmark::DoNotOptimize(first);
    t.first_pass = ms_since(at);
    at = Clock::now();
    env.renderer()->draw_frame(env.tree());
    t.software_draw = ms_since(at);
    DiscardingSink sink;
    at = Clock::now();
    eg::CanvasPassStats stats = eg::draw_canvas(env.tree().get_root(), env.renderer()->get_viewport(), sink);
    benchmark::DoNotOptimize(stats);
    t.canvas = ms_since(at);
    return t;
}

// Warm: the reader opened again and again in one process (its pictures and glyphs decoded anew
// each time, as the reader frees them when it closes; the file read from the system's cache).
void BM_ReaderOpenToFirstDrawnBooksPage(benchmark::State& state) {
    GameTestEnv env({1080, 1920});
    env.enter_world("fire_button");
    env.frames(3);
    env.renderer()->draw_frame(env.tree());
    double fill = 0.0;
    for (auto _ : state) {
        Bible_UI* reader = nullptr;
        const OpenTimes t = open_and_draw(env, reader);
        state.SetIterationTime(t.device() / 1e3);
        fill = t.fill();
        close_reader(env, reader);
    }
    state.counters["fill_ms"] = fill;
    state.counters["peak_MB"] = peak_mb();
}
BENCHMARK(BM_ReaderOpenToFirstDrawnBooksPage)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same once, in a fresh process, the world entered and drawn first as the reader opens over
// it from the backpack: run this benchmark alone for the cold, first-time figure (its time is
// `open_ms`, the goal's). Counters: data_ms (the mount: file read, books found, 66 book
// buttons), laid_out_ms (and its first frame's layout), pictures_ms (pictures decoded and
// uploaded, glyphs drawn, in the first drawing), canvas_ms (the drawing walk and geometry),
// fill_ms (the software renderer's pixel fill, left out), drawn_ms (everything, fill included);
// world_MB (resident before opening), world_peak_MB (the peak before), peak_MB (with the reader
// open and drawn).
void BM_ReaderOpenFirstInProcess(benchmark::State& state) {
    GameTestEnv env({1080, 1920});
    env.enter_world("fire_button");
    env.frames(3);
    env.renderer()->draw_frame(env.tree());
    const double before = resident_mb(), before_peak = peak_mb();
    OpenTimes t;
    double open_peak = 0.0;
    for (auto _ : state) {
        Bible_UI* reader = nullptr;
        t = open_and_draw(env, reader);
        state.SetIterationTime(t.device() / 1e3);
        open_peak = peak_mb();
        close_reader(env, reader);
    }
    state.counters["open_ms"] = t.device();
    state.counters["data_ms"] = t.data;
    state.counters["laid_out_ms"] = t.laid_out;
    state.counters["pictures_ms"] = t.pictures();
    state.counters["canvas_ms"] = t.canvas;
    state.counters["fill_ms"] = t.fill();
    state.counters["drawn_ms"] = t.drawn();
    state.counters["world_MB"] = before;
    state.counters["world_peak_MB"] = before_peak;
    state.counters["peak_MB"] = open_peak;
}
BENCHMARK(BM_ReaderOpenFirstInProcess)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The verses page of Psalm 119: 176 verse blocks made, then laid out in the frame.
void BM_Psalm119VersesBuiltAndLaidOut(benchmark::State& state) {
    GameTestEnv env({1080, 1920});
    env.enter_world("fire_button");
    Bible_UI* reader = open_reader(env);
    env.frame();
    // The first verse is spoken ahead on the worker, as on a device: the page never waits for it.
    reader->use_synthesizer(game::Verse_Synthesizer::create(game::Verse_Synthesizer::Kind::WORKER));
    reader->pressed_book(find_button(reader->books_available, "PSALMS"));
    env.frame();
    eg::Button* chapter = find_button(reader->chapters_available, "CHAPTER 119");
    for (auto _ : state) {
        reader->pressed_chapter(chapter);
        env.frame();
        state.PauseTiming();
        reader->pressed_back_nav();
        env.frame();
        state.ResumeTiming();
    }
    state.counters["blocks"] = 176;
}
BENCHMARK(BM_Psalm119VersesBuiltAndLaidOut)->Unit(benchmark::kMillisecond);

// Play to the first narrated sample of a verse without a clip (Genesis 2:1). "prefetched": the
// page was shown a frame before play, as a child's press always comes; "at once": play in the
// same frame as the page opened, so the verse is spoken after the press.
void play_to_first_sample(benchmark::State& state, bool prefetched) {
    GameTestEnv env({1080, 1920});
    env.enter_world("fire_button");
    Bible_UI* reader = open_reader(env);
    env.frame();
    reader->pressed_book(find_button(reader->books_available, "GENESIS"));
    env.frame();
    eg::Button* chapter = find_button(reader->chapters_available, "CHAPTER 2");
    for (auto _ : state) {
        state.PauseTiming();
        reader->pressed_chapter(chapter);
        if (prefetched) env.frame();
        state.ResumeTiming();
        reader->pressed_play_verse_audio();
        // Frames until the first verse's player has started (the virtual clock's frame: the
        // real time spent in them is what is measured).
        int frames = 0;
        while (!(reader->playing_verse_player && reader->playing_verse_player->is_playing()) && frames < 600) {
            env.frame();
            ++frames;
        }
        state.PauseTiming();
        reader->pressed_back_nav();
        env.frame();
        state.ResumeTiming();
    }
}
void BM_PlayToFirstSpokenSamplePrefetched(benchmark::State& state) { play_to_first_sample(state, true); }
void BM_PlayToFirstSpokenSampleAtOnce(benchmark::State& state) { play_to_first_sample(state, false); }
BENCHMARK(BM_PlayToFirstSpokenSamplePrefetched)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayToFirstSpokenSampleAtOnce)->Unit(benchmark::kMillisecond);

// A whole chapter without clips narrated with the worker not in lockstep (as on a device):
// the longest frame (the update and the drawing walk, without the software pixel fill), and
// the resident memory from verse 10 to the end (lowest and highest, read every 10 s of sound).
void narrate_chapter(benchmark::State& state, const std::string& book, const std::string& chapter) {
    for (auto _ : state) {
        GameTestEnv env({1080, 1920});
        env.enter_world("fire_button");
        Bible_UI* reader = open_reader(env);
        env.frame();
        reader->use_synthesizer(game::Verse_Synthesizer::create(game::Verse_Synthesizer::Kind::WORKER));
        open_chapter(env, reader, book, chapter);
        env.frames(2);
        reader->pressed_play_verse_audio();
        double longest = 0.0, at_10 = 0.0, low = 1e9, high = 0.0;
        DiscardingSink sink;
        int64_t frames = 0;
        while (reader->is_narrating() && frames < 400000) {
            const auto start = Clock::now();
            env.frame();
            eg::CanvasPassStats stats = eg::draw_canvas(env.tree().get_root(), env.renderer()->get_viewport(), sink);
            benchmark::DoNotOptimize(stats);
            longest = std::max(longest, ms_since(start));
            ++frames;
            if (frames % 600 == 0) {
                const double rss = resident_mb();
                if (reader->active_audio_index >= 10 && at_10 == 0.0) at_10 = rss;
                if (at_10 > 0.0) {
                    low = std::min(low, rss);
                    high = std::max(high, rss);
                }
            }
        }
        state.counters["longest_frame_ms"] = longest;
        state.counters["frames"] = static_cast<double>(frames);
        state.counters["rss_at_verse_10_MB"] = at_10;
        state.counters["rss_low_MB"] = low;
        state.counters["rss_high_MB"] = high;
    }
}
void BM_NarrateGenesis2Spoken(benchmark::State& state) { narrate_chapter(state, "GENESIS", "2"); }
void BM_NarratePsalm119Spoken(benchmark::State& state) { narrate_chapter(state, "PSALMS", "119"); }
BENCHMARK(BM_NarrateGenesis2Spoken)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_NarratePsalm119Spoken)->Iterations(1)->Unit(benchmark::kSecond);

// One verse spoken by the worker, from the request to the samples (Genesis 2:1, English).
void BM_SpeakOneVerse(benchmark::State& state) {
    auto synth = game::Verse_Synthesizer::create(game::Verse_Synthesizer::Kind::WORKER_LOCKSTEP);
    synth->request("Warm up.", "english");
    synth->poll();
    for (auto _ : state) {
        synth->request("The heavens, the earth, and all their vast array were finished.", "english");
        auto results = synth->poll();
        benchmark::DoNotOptimize(results);
    }
}
BENCHMARK(BM_SpeakOneVerse)->Unit(benchmark::kMillisecond);

}  // namespace
