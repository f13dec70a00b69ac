#include "precise_reader.hpp"

#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

#include "engine/json/json_reader.hpp"
#include "utf8_scan.hpp"

namespace eg::json {
namespace {

// The value of a number's text, which the parser has already checked against the grammar:
// Int when it is whole and fits 64 bits, Float otherwise; nullopt beyond the double range.
std::optional<Variant> number_value(std::string_view text) {
    const bool whole = text.find_first_of(".eE") == std::string_view::npos;
    if (whole) {
        int64_t value = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec == std::errc() && end == text.data() + text.size()) return Variant(value);
    }
    const std::string copy(text);  // strtod needs the terminating NUL
    errno = 0;
    const double value = std::strtod(copy.c_str(), nullptr);
    if (errno == ERANGE && std::isinf(value)) return std::nullopt;
    return Variant(value);
}

// Builds Variants from the reader's events with an explicit stack: no recursion at any depth.
class VariantBuilder {
public:
    bool Null() { return add(Variant()); }
    bool Bool(bool b) { return add(Variant(b)); }
    // Numbers come as text (kParseNumbersAsStringsFlag): the library's own conversion of
    // long numbers misbehaves on some inputs, and strtod rounds correctly.
    bool Int(int) { return false; }
    bool Uint(unsigned) { return false; }
    bool Int64(int64_t) { return false; }
    bool Uint64(uint64_t) { return false; }
    bool Double(double) { return false; }
    bool RawNumber(const char* s, rapidjson::SizeType n, bool) {
        std::optional<Variant> number = number_value(std::string_view(s, n));
        if (!number) {
            problem_ = "number out of range";
            return false;
        }
        return add(std::move(*number));
    }
    // Escapes can spell lone surrogates, which are not text; the fast reader refuses them too.
    bool String(const char* s, rapidjson::SizeType n, bool) {
        std::string_view text(s, n);
        if (!is_valid_utf8(text)) return refuse_string();
        return add(Variant(text));
    }
    bool Key(const char* s, rapidjson::SizeType n, bool) {
        std::string_view text(s, n);
        if (!is_valid_utf8(text)) return refuse_string();
        stack_.back().key.assign(text);
        return true;
    }
    bool StartObject() { return push(true); }
    bool EndObject(rapidjson::SizeType) { return pop(); }
    bool StartArray() { return push(false); }
    bool EndArray(rapidjson::SizeType) { return pop(); }

    // Why the builder stopped the parse; null when it did not.
    const char* problem() const { return problem_; }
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
    const char* problem_ = nullptr;

    bool refuse_string() {
        problem_ = "string escape is not a character (lone surrogate)";
        return false;
    }

    bool push(bool object) {
        if (stack_.size() >= MAX_DEPTH) {
            problem_ = "nesting deeper than the limit";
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
    constexpr unsigned FLAGS =
        rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag | rapidjson::kParseNumbersAsStringsFlag;
    rapidjson::ParseResult result = reader.Parse<FLAGS>(stream, builder);
    if (result) {
        // The stream reads a NUL byte as the end of the text; anything after it is garbage.
        if (stream.Tell() == text.size()) return builder.take();
        if (error) *error = "JSON parse error at " + location(text, stream.Tell()) + ": unexpected NUL byte";
        return std::nullopt;
    }
    if (error) {
        const char* what = builder.problem() ? builder.problem() : rapidjson::GetParseError_En(result.Code());
        *error = "JSON parse error at " + location(text, result.Offset()) + ": " + what;
    }
    return std::nullopt;
}

}  // namespace eg::json
