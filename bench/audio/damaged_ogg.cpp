// What a damaged Ogg Vorbis file costs before it is refused: each file of the damaged corpus
// (tests/fixtures/audio/damaged, found by fuzzing) is loaded as the game loads a sound. The goal
// for each is under 50 ms and under 8 MB: counters ms (wall time of one refusal) and peak_MB
// (how far the resident peak rose above the memory in use before, from /proc/self/status after
// resetting the peak; every block past 64 KB is mapped afresh and handed back when freed, so
// memory that an earlier refusal left in the heap cannot hide a later one's). The argument picks
// the file, in name order.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/audio_stream_ogg_vorbis.hpp"
#include "engine/core/log.hpp"

namespace {

using namespace eg;

std::vector<std::filesystem::path> damaged_files() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(EG_FIXTURES_DIR) + "/audio/damaged"))
        if (entry.path().extension() == ".ogg") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<uint8_t> file_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A line of /proc/self/status in kB ("VmRSS", "VmHWM").
double status_mb(const std::string& key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key + ":", 0) == 0) return std::stod(line.substr(key.size() + 1)) / 1e3;
    return 0.0;
}

// The resident peak starts again from what is resident now (Linux 4.0 and later).
void reset_peak() { std::ofstream("/proc/self/clear_refs") << "5"; }

void refuse_damaged_ogg(benchmark::State& state) {
    static const std::vector<std::filesystem::path> files = damaged_files();
    mallopt(M_MMAP_THRESHOLD, 64 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024);
    malloc_trim(0);
    const auto index = static_cast<size_t>(state.range(0));
    if (index >= files.size()) {
        state.SkipWithError("no such damaged file");
        return;
    }
    const std::vector<uint8_t> bytes = file_bytes(files[index]);
    state.SetLabel(files[index].filename().string());
    ScopedLogSink quiet([](LogLevel, std::string_view) {});
    double worst_ms = 0.0, worst_peak = 0.0;
    bool opened = false;
    for (auto _ : state) {
        std::vector<uint8_t> copy = bytes;
        reset_peak();
        const double before = status_mb("VmRSS");
        auto start = std::chrono::steady_clock::now();
        auto stream = AudioStreamOggVorbis::load_from_memory(std::move(copy), "damaged.ogg");
        worst_ms = std::max(worst_ms, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        worst_peak = std::max(worst_peak, status_mb("VmHWM") - before);
        opened = opened || stream;
        benchmark::DoNotOptimize(stream);
    }
    state.counters["ms"] = worst_ms;
    state.counters["peak_MB"] = worst_peak;
    state.counters["opened"] = opened ? 1 : 0;
}
BENCHMARK(refuse_damaged_ogg)->DenseRange(0, 15)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
