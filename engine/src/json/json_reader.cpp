#include "engine/json/json_reader.hpp"

#include <simdjson.h>

#include <utility>

#include "precise_reader.hpp"

namespace eg::json {
namespace {

template <class T>
Variant scalar(simdjson::dom::element element) {
    T value{};
    return element.get(value) == simdjson::SUCCESS ? Variant(value) : Variant();
}

// The DOM is already depth-checked by the parser, so this recursion is bounded by MAX_DEPTH.
Variant to_variant(simdjson::dom::element element) {
    using simdjson::dom::element_type;
    switch (element.type()) {
        case element_type::ARRAY: {
            simdjson::dom::array source;
            if (element.get(source) != simdjson::SUCCESS) return Variant();
            Array out;
            out.reserve(source.size());
            for (simdjson::dom::element child : source) out.push_back(to_variant(child));
            return Variant(std::move(out));
        }
        case element_type::OBJECT: {
            simdjson::dom::object source;
            if (element.get(source) != simdjson::SUCCESS) return Variant();
            Dictionary out;
            out.reserve(source.size());
            for (simdjson::dom::key_value_pair member : source) out.set(Variant(member.key), to_variant(member.value));
            return Variant(std::move(out));
        }
        case element_type::INT64: return scalar<int64_t>(element);
        // Above the int64 range: kept as a number, without its low digits.
        case element_type::UINT64: {
            uint64_t value = 0;
            return Variant(element.get(value) == simdjson::SUCCESS ? static_cast<double>(value) : 0.0);
        }
        case element_type::DOUBLE: return scalar<double>(element);
        case element_type::STRING: return scalar<std::string_view>(element);
        case element_type::BOOL: return scalar<bool>(element);
        case element_type::NULL_VALUE: return Variant();
    }
    return Variant();
}

}  // namespace

std::optional<Variant> parse(std::string_view text, std::string* error) {
    simdjson::dom::parser parser;
    if (parser.allocate(text.size(), MAX_DEPTH) != simdjson::SUCCESS) {
        if (error) *error = "JSON text too large";
        return std::nullopt;
    }
    simdjson::dom::element root;
    const simdjson::error_code code = parser.parse(text.data(), text.size()).get(root);
    if (code == simdjson::SUCCESS) return to_variant(root);

    // The fast reader refuses integers beyond 64 bits and cannot say where text goes wrong;
    // the precise reader does both, and only failing text pays for it.
    std::string precise_error;
    std::optional<Variant> precise = parse_precise(text, &precise_error);
    const bool number_refused = code == simdjson::NUMBER_ERROR;
    if (precise && number_refused) return precise;
    if (error) *error = precise ? std::string("JSON parse error: ") + simdjson::error_message(code) : precise_error;
    return std::nullopt;
}

}  // namespace eg::json
