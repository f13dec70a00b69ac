#include "precise_reader.hpp"

#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "engine/json/json_reader.hpp"

namespace eg::json {
namespace {

// Builds Variants from the reader's events with an explicit stack: no recursion at any depth.
class VariantBuilder {
public:
    bool Null() { return add(Variant()); }
    bool Bool(bool b) { return add(Variant(b)); }
    bool Int(int i) { return add(Variant(static_cast<int64_t>(i))); }
    bool Uint(unsigned u) { return add(Variant(static_cast<int64_t>(u))); }
    bool Int64(int64_t i) { return add(Variant(i)); }
    bool Uint64(uint64_t u) {
        if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return add(Variant(static_cast<double>(u)));
        return add(Variant(static_cast<int64_t>(u)));
    }
    bool Double(double d) { return add(Variant(d)); }
    bool RawNumber(const char*, rapidjson::SizeType, bool) { return false; }
    bool String(const char* s, rapidjson::SizeType n, bool) { return add(Variant(std::string(s, n))); }
    bool Key(const char* s, rapidjson::SizeType n, bool) {
        stack_.back().key.assign(s, n);
        return true;
    }
    bool StartObject() { return push(true); }
    bool EndObject(rapidjson::SizeType) { return pop(); }
    bool StartArray() { return push(false); }
    bool EndArray(rapidjson::SizeType) { return pop(); }

    bool too_deep() const { return too_deep_; }
    Variant take() { return std::move(result_); }

private:
    struct Frame {
        bool object = false;
        Array array;
        Dictionary dictionary;
        std::string key;
    };
    std::vector<Frame> stack_;
    Variant result_;
    bool too_deep_ = false;

    bool push(bool object) {
        if (stack_.size() >= MAX_DEPTH) {
            too_deep_ = true;
            return false;
        }
        stack_.emplace_back();
        stack_.back().object = object;
        return true;
    }
    bool pop() {
        Frame frame = std::move(stack_.back());
        stack_.pop_back();
        return add(frame.object ? Variant(std::move(frame.dictionary)) : Variant(std::move(frame.array)));
    }
    bool add(Variant v) {
        if (stack_.empty()) {
            result_ = std::move(v);
        } else if (stack_.back().object) {
            Frame& top = stack_.back();
            top.dictionary.set(Variant(std::move(top.key)), std::move(v));
            top.key.clear();
        } else {
            stack_.back().array.push_back(std::move(v));
        }
        return true;
    }
};

std::string location(std::string_view text, size_t offset) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

std::optional<Variant> parse_precise(std::string_view text, std::string* error) {
    VariantBuilder builder;
    rapidjson::Reader reader;
    rapidjson::MemoryStream stream(text.data(), text.size());
    constexpr unsigned FLAGS = rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag | rapidjson::kParseFullPrecisionFlag;
    rapidjson::ParseResult result = reader.Parse<FLAGS>(stream, builder);
    if (result) {
        // The stream reads a NUL byte as the end of the text; anything after it is garbage.
        if (stream.Tell() == text.size()) return builder.take();
        if (error) *error = "JSON parse error at " + location(text, stream.Tell()) + ": unexpected NUL byte";
        return std::nullopt;
    }
    if (error) {
        const char* what = builder.too_deep() ? "nesting deeper than the limit"
                                              : rapidjson::GetParseError_En(result.Code());
        *error = "JSON parse error at " + location(text, result.Offset()) + ": " + what;
    }
    return std::nullopt;
}

}  // namespace eg::json
