#include "engine/json/json_reader.hpp"

#include <simdjson.h>

#include <utility>

namespace eg::json {
namespace {

// The DOM is already depth-checked by the parser, so this recursion is bounded by MAX_DEPTH.
Variant to_variant(simdjson::dom::element element) {
    using simdjson::dom::element_type;
    switch (element.type()) {
        case element_type::ARRAY: {
            simdjson::dom::array source = element.get_array().value_unsafe();
            Array out;
            out.reserve(source.size());
            for (simdjson::dom::element child : source) out.push_back(to_variant(child));
            return Variant(std::move(out));
        }
        case element_type::OBJECT: {
            Dictionary out;
            for (simdjson::dom::key_value_pair member : element.get_object().value_unsafe())
                out.set(Variant(member.key), to_variant(member.value));
            return Variant(std::move(out));
        }
        case element_type::INT64: return Variant(element.get_int64().value_unsafe());
        // Above the int64 range: kept as a number, without its low digits.
        case element_type::UINT64: return Variant(static_cast<double>(element.get_uint64().value_unsafe()));
        case element_type::DOUBLE: return Variant(element.get_double().value_unsafe());
        case element_type::STRING: return Variant(element.get_string().value_unsafe());
        case element_type::BOOL: return Variant(element.get_bool().value_unsafe());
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
    simdjson::error_code code = parser.parse(text.data(), text.size()).get(root);
    if (code != simdjson::SUCCESS) {
        if (error) *error = std::string("JSON parse error: ") + simdjson::error_message(code);
        return std::nullopt;
    }
    return to_variant(root);
}

}  // namespace eg::json
