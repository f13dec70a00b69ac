// Saving and loading an encrypted store of 10,000 score records: the JSON writer, the
// encrypted atomic save (with its flushes to disk), the authenticated read and the reader.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/json/json_reader.hpp"
#include "engine/json/json_writer.hpp"
#include "engine/storage/file_access.hpp"
#include "engine/storage/sha256.hpp"

namespace {

constexpr const char* PASS = "b9f0c4e2a7d1468fb3e5c9a0d2f7e1b4c6a8d0f2e4b6c8a0";
constexpr int RECORDS = 10000;

// Built once, on the first call, and shared by the benchmarks below; that first call also pays for
// hashing 10,000 keys.
const eg::Variant& store() {
    static const eg::Variant value = [] {
        eg::Dictionary d;
        for (int i = 0; i < RECORDS; ++i) {
            eg::Dictionary data{{"date", "1 / 5 / 24"}, {"score", 42}, {"time", 1.5}};
            // Hashing the index gives each record its own long key, "uuid-" plus 64 hex digits, so
            // no record replaces another and the store holds exactly RECORDS entries.
            d.set("uuid-" + eg::sha256_hex(std::to_string(i)), eg::Dictionary{{"data", data}});
        }
        return eg::Variant(d);
    }();
    return value;
}

class BenchDir {
public:
    BenchDir() {
        // mkdtemp replaces the XXXXXX in place, so the pattern has to be a writable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "eg-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~BenchDir() {
        // With an error_code, a failed removal is reported there instead of being thrown out of
        // the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::string file() const { return path_ + "/DA_RODE_Highscores.json"; }

private:
    std::string path_;
};

bool save(const std::string& path) {
    auto f = eg::FileAccess::open_encrypted(path, eg::FileAccess::Mode::WRITE, PASS);
    if (!f) return false;
    f->store_string(eg::json::stringify(store()));
    // The result of close() decides success, so an error that shows only when the file is finished
    // still fails the save.
    return f->close() == eg::Error::OK;
}

// Returns the number of records read, or 0 when the file does not open or its text does not parse;
// callers compare it with RECORDS.
size_t load(const std::string& path) {
    auto f = eg::FileAccess::open_encrypted(path, eg::FileAccess::Mode::READ, PASS);
    if (!f) return 0;
    auto v = eg::json::parse(f->get_as_text());
    return v ? v->as_dictionary().size() : 0;
}

void BM_stringify_store(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(eg::json::stringify(store()));
    state.counters["bytes"] = static_cast<double>(eg::json::stringify(store()).size());
}
BENCHMARK(BM_stringify_store)->Unit(benchmark::kMillisecond);

void BM_save_store(benchmark::State& state) {
    BenchDir dir;
    for (auto _ : state) {
        if (!save(dir.file())) state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_save_store)->Unit(benchmark::kMillisecond);

void BM_load_store(benchmark::State& state) {
    BenchDir dir;
    // One save before the loop keeps writing out of the measured time; an error set here stops the
    // loop from running at all.
    if (!save(dir.file())) state.SkipWithError("save failed");
    for (auto _ : state) {
        if (load(dir.file()) != RECORDS) state.SkipWithError("load failed");
    }
}
BENCHMARK(BM_load_store)->Unit(benchmark::kMillisecond);

void BM_round_trip_store(benchmark::State& state) {
    BenchDir dir;
    for (auto _ : state) {
        // A failed save short-circuits the test, so nothing is loaded in that pass.
        if (!save(dir.file()) || load(dir.file()) != RECORDS) state.SkipWithError("round trip failed");
    }
}
BENCHMARK(BM_round_trip_store)->Unit(benchmark::kMillisecond);

}  // namespace
