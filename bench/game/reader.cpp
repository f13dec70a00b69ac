// The scripture reader: opening it to its first drawn books page (the 9 MB file read and
// parsed included; goal under 16 ms, and under 60 MB of peak memory with the reader open),
// the verses page of Psalm 119 built and laid out (176 verse blocks; goal under 6 ms), play
// to the first narrated sample of a verse without a packaged clip (goal under 30 ms), the
// longest frame while a whole chapter is narrated (goal under 16 ms; by the main thread's CPU
// under 8 ms) and the memory from verse to verse over Psalm 119; the follow-along marks
// against the sound (the word mark within 80 ms of 95 % of the word onsets, the verse mark
// within a frame of its verse's first sample, no drift over Psalm 119) and their cost in a
// reader frame at 1080x1920 (goal under 0.1 ms).
//   bench_game_reader --benchmark_filter=FirstInProcess   (run alone: the cold, first-time figure)
// The open figures are a device's share of the work: the software renderer's own pixel fill,
// which a phone's graphics chip does, is measured and left out (see open_and_draw).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <chrono>
#include <fstream>
#include <string>

// The game tests' headless run, compiled in here so the benchmark drives the same set-up.
#include "../../tests/game/support/game_test_env.cpp"
#include "discarding_sink.hpp"
#include "uploading_sink.hpp"
#include "core/constants.hpp"
#include "engine/audio/audio_driver_headless.hpp"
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
// CPU time of this thread (the main loop's), without the speech worker's.
double thread_cpu_ms() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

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
        double longest = 0.0, longest_cpu = 0.0, at_10 = 0.0, low = 1e9, high = 0.0;
        DiscardingSink sink;
        int64_t frames = 0;
        while (reader->is_narrating() && frames < 400000) {
            const auto start = Clock::now();
            const double cpu_start = thread_cpu_ms();
            env.frame();
            eg::CanvasPassStats stats = eg::draw_canvas(env.tree().get_root(), env.renderer()->get_viewport(), sink);
            benchmark::DoNotOptimize(stats);
            longest = std::max(longest, ms_since(start));
            longest_cpu = std::max(longest_cpu, thread_cpu_ms() - cpu_start);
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
        state.counters["longest_frame_thread_cpu_ms"] = longest_cpu;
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

// --- The follow-along marks ---

// A scripture file holding `chapter` of `book` from the packaged file under a book key with no
// packaged clips, so every verse is spoken on the device.
std::string spoken_copy(GameTestEnv& env, const std::string& book, const std::string& chapter, const std::string& dir) {
    Bible_UI* reader = open_reader(env);
    env.frame();
    open_chapter(env, reader, book, chapter);
    std::string verses;
    auto quoted = [](std::string_view text) {
        std::string out = "\"";
        for (char c : text) {
            if (c == '"' || c == '\\') out += '\\';
            out += c;
        }
        return out + "\"";
    };
    for (auto m : reader->open_verses().members()) {
        if (!verses.empty()) verses += ",";
        verses += quoted(m.key) + ": {\"text\": {\"english\": " + quoted(m.value["text"]["english"].as_string()) +
                  ", \"spanish\": " + quoted(m.value["text"]["spanish"].as_string()) + "}}";
    }
    close_reader(env, reader);
    const std::string path = dir + "/spoken.json";
    std::ofstream(path) << "{\"bible\": {\"old_testament\": {\"spoken\": {\"chapters\": {\"" << chapter << "\": {\"verses\": {"
                        << verses << "}}}}}, \"new_testament\": {}}}";
    return path;
}

Bible_UI* open_reader_on(GameTestEnv& env, const std::string& scripture) {
    eg::Ref<eg::PackedScene> scene = env.scene(game::Constants::BIBLE);
    std::unique_ptr<eg::Node> instance = scene->instantiate();
    instance->get_node_as<Bible_UI>("ui_app/Bible_UI")->scripture_path = scripture;
    eg::Node* mount = env.tree().get_current_scene()->find_child("Agent_UI");
    eg::Node& added = mount->add_child(std::move(instance));
    added.set_owner(mount);
    env.frame();
    return dynamic_cast<Bible*>(&added)->get_reader();
}

struct MarkErrors {
    std::vector<double> word_ms;            // the word mark's move less the word's onset, per word
    std::vector<int> verse_word_counts;
    int verses = 0, verse_off_by_frames = 0;  // verse marks not in their first sample's frame
    int onsets = 0, onsets_matched = 0;       // onsets after a pause found in the sound
    int words_missed = 0;                     // words the mark never reached
};

// Narrates the open chapter to its end (ambience and taps silent) and measures the marks: each
// word's onset in the mixed sound is its verse's first sample (where the mixer started it)
// plus the word's place in the verse's sound; with `listen`, onsets after a pause are also
// found in the mixed sound itself and matched against the word mark's moves.
MarkErrors measure_marks(GameTestEnv& env, Bible_UI* reader, bool listen) {
    MarkErrors out;
    auto* driver = dynamic_cast<eg::AudioDriverHeadless*>(&env.audio().get_driver());
    reader->get_bible_ambient_audio()->stop();
    env.audio().set_bus_volume_db("SFX", -80.0);
    if (listen) {
        driver->clear_captured();
        driver->set_capture(true);
    }
    std::vector<float> mono;
    std::vector<int64_t> moves;
    reader->pressed_play_verse_audio();
    eg::Control* verse = nullptr;
    int64_t verse_start = 0;
    size_t word = Bible_UI::NO_WORD;
    std::vector<std::pair<int64_t, size_t>> verse_moves;  // (frame, word) of the verse marked
    std::vector<game::speech::Word_Timing> timings_now;    // its words' timings
    // Each word's error: the first frame the mark stood on it or a later word, less its onset.
    auto settle = [&] {
        const auto* timings = &timings_now;
        if (!verse) return;
        for (size_t j = 0; j < timings->size(); ++j) {
            auto reached = std::find_if(verse_moves.begin(), verse_moves.end(), [j](const auto& m) { return m.second >= j; });
            if (reached == verse_moves.end()) continue;
            out.word_ms.push_back(static_cast<double>(reached->first * 735 - (verse_start + (*timings)[j].sample)) / 44.1);
            ++out.verse_word_counts.back();
        }
        out.words_missed += static_cast<int>(timings->size()) - out.verse_word_counts.back();
    };
    for (int64_t f = 0; reader->is_narrating() && f < 400000; ++f) {
        env.frame();
        const auto index = static_cast<size_t>(reader->active_audio_index - 1);
        if (eg::Control* v = reader->get_marked_verse(); v && v != verse) {
            settle();
            verse = v;
            verse_moves.clear();
            const auto* known = reader->get_word_timings(index);
            timings_now = known ? *known : std::vector<game::speech::Word_Timing>();
            word = Bible_UI::NO_WORD;
            const auto played = static_cast<int64_t>(std::llround(reader->playing_verse_player->get_playback_position() * 44100.0));
            verse_start = (f + 1) * 735 - played;  // the verse's first sample in the mixed sound
            ++out.verses;
            out.verse_off_by_frames += verse_start / 735 != f;
            out.verse_word_counts.push_back(0);
        }
        if (verse && reader->get_marked_word() != word && reader->get_marked_word() != Bible_UI::NO_WORD) {
            word = reader->get_marked_word();
            verse_moves.emplace_back(f, word);
            moves.push_back(f * 735);
        }
        if (listen) {
            const std::vector<float>& stereo = driver->get_captured();
            for (size_t i = 0; i + 1 < stereo.size(); i += 2) mono.push_back(0.5f * (stereo[i] + stereo[i + 1]));
            driver->clear_captured();
        }
    }
    settle();  // the last verse
    driver->set_capture(false);
    env.audio().set_bus_volume_db("SFX", 0.0);
    // Onsets after at least 60 ms below -46 dBFS, rising above -36 dBFS (5 ms steps).
    size_t quiet = 0;
    for (size_t at = 0; at + 220 <= mono.size(); at += 220) {
        double sum = 0.0;
        for (size_t i = at; i < at + 220; ++i) sum += mono[i] * mono[i];
        const double db = 10.0 * std::log10(sum / 220 + 1e-12);
        if (db < -46.0) {
            ++quiet;
            continue;
        }
        if (db > -36.0 && quiet * 220 >= 2646) {
            ++out.onsets;
            out.onsets_matched += std::any_of(moves.begin(), moves.end(), [&](int64_t m) { return std::llabs(m - static_cast<int64_t>(at)) <= 3528; });
        }
        if (db > -36.0) quiet = 0;
    }
    return out;
}

void report_marks(benchmark::State& state, const MarkErrors& e) {
    const auto within = std::count_if(e.word_ms.begin(), e.word_ms.end(), [](double ms) { return std::fabs(ms) <= 80.0; });
    double worst = 0.0;
    for (double ms : e.word_ms) worst = std::max(worst, std::fabs(ms));
    auto mean_abs = [&](size_t from, size_t to) {
        double sum = 0.0;
        for (size_t i = from; i < to; ++i) sum += std::fabs(e.word_ms[i]);
        return to > from ? sum / static_cast<double>(to - from) : 0.0;
    };
    // The words of the first and the last ten verses: drift would show as a growing error.
    size_t first10 = 0, last10 = 0;
    for (size_t v = 0; v < e.verse_word_counts.size(); ++v) {
        if (v < 10) first10 += static_cast<size_t>(e.verse_word_counts[v]);
        if (v + 10 >= e.verse_word_counts.size()) last10 += static_cast<size_t>(e.verse_word_counts[v]);
    }
    const size_t n = e.word_ms.size();
    state.counters["words"] = static_cast<double>(n);
    state.counters["words_never_marked"] = e.words_missed;
    state.counters["within_80ms_pct"] = n ? 100.0 * static_cast<double>(within) / static_cast<double>(n) : 0.0;
    state.counters["worst_ms"] = worst;
    state.counters["first10_mean_ms"] = mean_abs(0, std::min(first10, n));
    state.counters["last10_mean_ms"] = mean_abs(n - std::min(last10, n), n);
    state.counters["verses"] = e.verses;
    state.counters["verse_marks_off_a_frame"] = e.verse_off_by_frames;
    if (e.onsets) state.counters["pause_onsets_matched_pct"] = 100.0 * e.onsets_matched / e.onsets;
}

// Args: chapter (0 Genesis 1, 1 Psalm 23, 2 Psalm 119), language (0 English, 1 Spanish), kind
// (0 packaged clips, 1 spoken by the worker in lockstep, 2 spoken by the thread-free kind).
void BM_MarksAgainstTheSound(benchmark::State& state) {
    const char* books[] = {"GENESIS", "PSALMS", "PSALMS"};
    const char* chapters[] = {"1", "23", "119"};
    const auto which = static_cast<size_t>(state.range(0));
    const bool spanish = state.range(1) == 1;
    const int64_t kind = state.range(2);
    for (auto _ : state) {
        GameTestEnv env({1080, 1920});
        env.enter_world("fire_button");
        Bible_UI* reader = nullptr;
        if (kind == 0) {
            reader = open_reader(env);
            env.frame();
        } else {
            reader = open_reader_on(env, spoken_copy(env, books[which], chapters[which], env.user_dir()));
            reader->use_synthesizer(game::Verse_Synthesizer::create(kind == 1 ? game::Verse_Synthesizer::Kind::WORKER_LOCKSTEP
                                                                              : game::Verse_Synthesizer::Kind::SLICED));
        }
        if (spanish) reader->pressed_lang_button();
        open_chapter(env, reader, kind == 0 ? books[which] : "SPOKEN", chapters[which]);
        env.frames(2);
        report_marks(state, measure_marks(env, reader, which != 2));
    }
}
BENCHMARK(BM_MarksAgainstTheSound)
    ->ArgsProduct({{0, 1}, {0, 1}, {0, 1, 2}})
    ->Args({2, 0, 1})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// What the marks cost a reader frame at 1080x1920: Psalm 23 narrated with the marks and
// without, each frame's update and drawing walk timed by the main thread's CPU.
void BM_MarksCostInAReaderFrame(benchmark::State& state) {
    for (auto _ : state) {
        double mean[2] = {0, 0}, longest[2] = {0, 0};
        for (int marks = 0; marks < 2; ++marks) {
            GameTestEnv env({1080, 1920});
            env.enter_world("fire_button");
            Bible_UI* reader = open_reader(env);
            env.frame();
            reader->set_follow_marks(marks == 1);
            open_chapter(env, reader, "PSALMS", "23");
            env.frames(2);
            reader->pressed_play_verse_audio();
            DiscardingSink sink;
            double total = 0.0;
            int frames = 0;
            for (; reader->is_narrating() && frames < 4000; ++frames) {
                const double at = thread_cpu_ms();
                env.frame();
                benchmark::DoNotOptimize(eg::draw_canvas(env.tree().get_root(), env.renderer()->get_viewport(), sink));
                const double spent = thread_cpu_ms() - at;
                total += spent;
                longest[marks] = std::max(longest[marks], spent);
            }
            mean[marks] = total / std::max(1, frames);
        }
        state.counters["frame_without_marks_mean_ms"] = mean[0];
        state.counters["frame_with_marks_mean_ms"] = mean[1];
        state.counters["marks_add_mean_ms"] = mean[1] - mean[0];
        state.counters["frame_without_marks_longest_ms"] = longest[0];
        state.counters["frame_with_marks_longest_ms"] = longest[1];
    }
}
BENCHMARK(BM_MarksCostInAReaderFrame)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
