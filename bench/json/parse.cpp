// The JSON reader on a ~10 MB file shaped like the scripture data file, against the other
// candidate libraries, each building the same Variant tree (and each parsing alone).
// engine_json is compiled with simdjson's usage requirements, which enable its threads and so
// change its parser's layout; this file must see the same layout, or the parser's inline
// functions clash at link time.
#ifndef SIMDJSON_THREADS_ENABLED
#define SIMDJSON_THREADS_ENABLED 1
#endif

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <rapidjson/document.h>
#include <rapidjson/reader.h>
#include <simdjson.h>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/json/json_reader.hpp"
#include "scripture_sample.hpp"

namespace {

// Times several JSON libraries on one shared text. sample() builds that text on its first call and
// returns the same string from then on, so the runs read identical bytes, except the one that
// loads the packaged file. Runs that build a Variant tree hand it to discard() at the end of each
// pass, and set_bytes() turns the iteration count into throughput after the loop. VariantBuilder
// and from_nlohmann() are the two routes from another library to a Variant: the first works from
// parser events, the second from a finished DOM.
const std::string& sample() {
    static const std::string text = eg::bench::make_scripture_json();
    return text;
}

// Destroys a built tree outside the timed region: the reader is measured, not the free.
template <class T>
void discard(benchmark::State& state, T& value) {
    state.PauseTiming();
    {
        // Moving into a local of this inner block ties the destruction to the closing brace,
        // before the clock restarts. The caller's variable is left moved-from, so this has to be
        // its last use in an iteration.
        T drop = std::move(value);
    }
    state.ResumeTiming();
}

void set_bytes(benchmark::State& state) {
    // Call this after the loop, when iterations() holds the full count. MB is the size of one text
    // in units of 1,000,000 bytes, not multiplied by the iterations.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(sample().size()));
    state.counters["MB"] = static_cast<double>(sample().size()) / 1e6;
}

// --- the engine's reader ---

void BM_engine_parse(benchmark::State& state) {
    for (auto _ : state) {
        auto v = eg::json::parse(sample());
        benchmark::DoNotOptimize(v);
        discard(state, v);
    }
    set_bytes(state);
}
BENCHMARK(BM_engine_parse)->Unit(benchmark::kMillisecond);

// The packaged scripture file itself, when this build has generated it.
void BM_engine_parse_packaged_file(benchmark::State& state) {
    std::ifstream in(std::string(EG_RES_DIR) + "/Scenes/App/Pages/Player_World/Integrations/Dependencies/Bible/Bible.json",
                     std::ios::binary);
    // The extra parentheses keep this from being read as a function declaration. A file that can't
    // be opened gives an empty text, which the next check turns into a skip.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (text.empty()) {
        state.SkipWithError("no packaged Bible.json in this build");
        return;
    }
    for (auto _ : state) {
        auto v = eg::json::parse(text);
        if (!v) state.SkipWithError("packaged file does not parse");
        discard(state, v);
    }
    // set_bytes() would count the generated sample, so the size comes from this file's own text.
    state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
}
BENCHMARK(BM_engine_parse_packaged_file)->Unit(benchmark::kMillisecond);

// --- simdjson DOM, parse only ---

void BM_simdjson_dom_only(benchmark::State& state) {
    // Kept outside the loop so that the buffers grown by the first parse serve the later ones.
    // root points into the parser's document and is valid until the next parse.
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element root;
        auto err = parser.parse(sample()).get(root);
        benchmark::DoNotOptimize(err);
    }
    set_bytes(state);
}
BENCHMARK(BM_simdjson_dom_only)->Unit(benchmark::kMillisecond);

// The same with a new parser each time, as a one-shot reader has to.
void BM_simdjson_dom_fresh_parser(benchmark::State& state) {
    for (auto _ : state) {
        // Inside the loop, so allocating and freeing the parser's buffers is part of the time.
        simdjson::dom::parser parser;
        simdjson::dom::element root;
        auto err = parser.parse(sample()).get(root);
        benchmark::DoNotOptimize(err);
    }
    set_bytes(state);
}
BENCHMARK(BM_simdjson_dom_fresh_parser)->Unit(benchmark::kMillisecond);

// --- rapidjson: SAX events straight into Variants ---

class VariantBuilder {
public:
    // One container still being read. object tells which of array and dictionary is in use, and
    // key holds a member's name until its value is complete.
    struct Frame {
        bool object = false;
        eg::Array array;
        eg::Dictionary dictionary;
        std::string key;
    };

    bool Null() { return add(eg::Variant()); }
    bool Bool(bool b) { return add(eg::Variant(b)); }
    bool Int(int i) { return add(eg::Variant(static_cast<int64_t>(i))); }
    bool Uint(unsigned u) { return add(eg::Variant(static_cast<int64_t>(u))); }
    bool Int64(int64_t i) { return add(eg::Variant(i)); }
    bool Uint64(uint64_t u) {
        // Values that don't fit a signed 64-bit integer become doubles: 9223372036854775807 stays
        // an integer, 9223372036854775808 turns into a double.
        return add(u > static_cast<uint64_t>(INT64_MAX) ? eg::Variant(static_cast<double>(u)) : eg::Variant(static_cast<int64_t>(u)));
    }
    bool Double(double d) { return add(eg::Variant(d)); }
    bool RawNumber(const char*, rapidjson::SizeType, bool) { return false; }
    // The length is passed on because a JSON string may hold an escaped zero character, which
    // would cut short a copy made up to the terminator.
    bool String(const char* s, rapidjson::SizeType n, bool) { return add(eg::Variant(std::string(s, n))); }
    bool StartObject() { return push(true); }
    bool Key(const char* s, rapidjson::SizeType n, bool) {
        // The key waits in the object's own frame. If its value is a container, that container
        // gets a frame above this one, so nested keys don't overwrite it.
        stack_.back().key.assign(s, n);
        return true;
    }
    bool EndObject(rapidjson::SizeType) { return pop(); }
    bool StartArray() { return push(false); }
    bool EndArray(rapidjson::SizeType) { return pop(); }

    eg::Variant result;

private:
    std::vector<Frame> stack_;

    bool push(bool object) {
        // Returning false makes the reader stop with an error, so at most MAX_DEPTH containers are
        // open at once.
        if (stack_.size() >= eg::json::MAX_DEPTH) return false;
        stack_.emplace_back();
        stack_.back().object = object;
        return true;
    }
    bool pop() {
        // The finished frame must leave the stack before add() runs, since add() writes to the top
        // frame, which has to be the parent by then. For {"a":[1]}, the end of the array files it
        // under "a" in the object's frame; the end of the object empties the stack, and the object
        // becomes result.
        Frame f = std::move(stack_.back());
        stack_.pop_back();
        return add(f.object ? eg::Variant(std::move(f.dictionary)) : eg::Variant(std::move(f.array)));
    }
    bool add(eg::Variant v) {
        if (stack_.empty()) {
            result = std::move(v);
        } else if (stack_.back().object) {
            stack_.back().dictionary.set(eg::Variant(std::move(stack_.back().key)), std::move(v));
        } else {
            stack_.back().array.push_back(std::move(v));
        }
        return true;
    }
};

void BM_rapidjson_sax_variant(benchmark::State& state) {
    for (auto _ : state) {
        VariantBuilder builder;
        rapidjson::Reader reader;
        rapidjson::StringStream stream(sample().c_str());
        // The iterative flag keeps nesting on the reader's own stack instead of the call stack.
        // The stream has no length and ends at the terminator that c_str() supplies.
        auto ok = reader.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag>(stream, builder);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(builder.result);
        discard(state, builder.result);
    }
    set_bytes(state);
}
BENCHMARK(BM_rapidjson_sax_variant)->Unit(benchmark::kMillisecond);

void BM_rapidjson_dom_only(benchmark::State& state) {
    for (auto _ : state) {
        rapidjson::Document doc;
        doc.Parse<rapidjson::kParseValidateEncodingFlag>(sample().c_str(), sample().size());
        benchmark::DoNotOptimize(doc.HasParseError());
    }
    set_bytes(state);
}
BENCHMARK(BM_rapidjson_dom_only)->Unit(benchmark::kMillisecond);

// --- nlohmann::ordered_json, then its tree converted ---

eg::Variant from_nlohmann(const nlohmann::ordered_json& j) {
    switch (j.type()) {
        case nlohmann::ordered_json::value_t::object: {
            eg::Dictionary d;
            for (const auto& [k, v] : j.items()) d.set(eg::Variant(k), from_nlohmann(v));
            return eg::Variant(std::move(d));
        }
        case nlohmann::ordered_json::value_t::array: {
            eg::Array a;
            a.reserve(j.size());
            for (const auto& v : j) a.push_back(from_nlohmann(v));
            return eg::Variant(std::move(a));
        }
        case nlohmann::ordered_json::value_t::string: return eg::Variant(j.get_ref<const std::string&>());
        case nlohmann::ordered_json::value_t::boolean: return eg::Variant(j.get<bool>());
        case nlohmann::ordered_json::value_t::number_integer: return eg::Variant(j.get<int64_t>());
        // The parser stores non-negative integers as unsigned, so 5 arrives here and -5 in the
        // case above.
        case nlohmann::ordered_json::value_t::number_unsigned: return eg::Variant(j.get<uint64_t>());
        case nlohmann::ordered_json::value_t::number_float: return eg::Variant(j.get<double>());
        // Covers null, and also the discarded value that a failed parse returns.
        default: return eg::Variant();
    }
}

void BM_nlohmann_ordered_variant(benchmark::State& state) {
    for (auto _ : state) {
        // The last argument turns exceptions off: bad input gives a discarded value instead of a
        // throw.
        auto j = nlohmann::ordered_json::parse(sample(), nullptr, false);
        eg::Variant v = from_nlohmann(j);
        benchmark::DoNotOptimize(v);
        discard(state, v);
    }
    set_bytes(state);
}
BENCHMARK(BM_nlohmann_ordered_variant)->Unit(benchmark::kMillisecond);

void BM_nlohmann_ordered_only(benchmark::State& state) {
    for (auto _ : state) {
        auto j = nlohmann::ordered_json::parse(sample(), nullptr, false);
        benchmark::DoNotOptimize(j);
    }
    set_bytes(state);
}
BENCHMARK(BM_nlohmann_ordered_only)->Unit(benchmark::kMillisecond);

}  // namespace
