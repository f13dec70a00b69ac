#include "engine/json/json_document.hpp"

#include <simdjson.h>

#include <cstring>
#include <utility>

#include "engine/json/json_reader.hpp"

// Values read simdjson's tape directly: one 64-bit word per value, its type in the top byte
// and a payload in the low 56 bits (for an object or array the index just past its end in
// the low 32 bits; for a string the offset of its length and bytes in the string buffer;
// numbers take a second word).
namespace eg::json {

struct Document::Impl {
    simdjson::dom::document doc;
};

namespace {
constexpr uint64_t PAYLOAD = (uint64_t(1) << 56) - 1;
char type_at(const uint64_t* tape, size_t i) { return static_cast<char>(tape[i] >> 56); }
// The index of the value after the one at `i`.
size_t next_index(const uint64_t* tape, size_t i) {
    switch (type_at(tape, i)) {
        case '{':
        case '[': return static_cast<size_t>(tape[i] & 0xFFFFFFFFu);
        case 'l':
        case 'u':
        case 'd': return i + 2;
        default: return i + 1;
    }
}
std::string_view string_at(const uint64_t* tape, const uint8_t* strings, size_t i) {
    const uint8_t* at = strings + (tape[i] & PAYLOAD);
    uint32_t length = 0;
    std::memcpy(&length, at, sizeof(length));
    return {reinterpret_cast<const char*>(at + sizeof(length)), length};
}
}  // namespace

Document::Document(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Document::~Document() = default;

const uint64_t* Document::tape() const { return impl_->doc.tape.get(); }
const uint8_t* Document::strings() const { return impl_->doc.string_buf.get(); }

const size_t Document::PADDING = simdjson::SIMDJSON_PADDING;

namespace {
std::unique_ptr<Document::Impl> parse_into(const char* text, size_t length, bool copy, std::string* error) {
    auto impl = std::make_unique<Document::Impl>();
    simdjson::dom::parser parser;
    if (parser.allocate(length, MAX_DEPTH) != simdjson::SUCCESS) {
        if (error) *error = "JSON text too large";
        return nullptr;
    }
    // With `copy` the text goes into a padded buffer first (simdjson reads past the end).
    simdjson::dom::element root;
    auto result = parser.parse_into_document(impl->doc, reinterpret_cast<const uint8_t*>(text), length, copy);
    if (result.get(root) != simdjson::SUCCESS) {
        if (error) *error = simdjson::error_message(result.error());
        return nullptr;
    }
    return impl;
}
}  // namespace

std::unique_ptr<Document> Document::parse(std::string_view text, std::string* error) {
    std::unique_ptr<Impl> impl = parse_into(text.data(), text.size(), true, error);
    return impl ? std::unique_ptr<Document>(new Document(std::move(impl))) : nullptr;
}

std::unique_ptr<Document> Document::parse_padded(const std::string& text, std::string* error) {
    const bool padded = text.capacity() - text.size() >= PADDING;
    std::unique_ptr<Impl> impl = parse_into(text.data(), text.size(), !padded, error);
    return impl ? std::unique_ptr<Document>(new Document(std::move(impl))) : nullptr;
}

bool Value::is_object() const { return doc_ && type_at(doc_->tape(), index_) == '{'; }
bool Value::is_string() const { return doc_ && type_at(doc_->tape(), index_) == '"'; }
bool Value::is_null() const { return doc_ && type_at(doc_->tape(), index_) == 'n'; }

std::string_view Value::as_string() const {
    if (!is_string()) return {};
    return string_at(doc_->tape(), doc_->strings(), index_);
}

size_t Value::size() const {
    if (!doc_) return 0;
    const uint64_t* tape = doc_->tape();
    const char type = type_at(tape, index_);
    if (type != '{' && type != '[') return 0;
    const size_t count = static_cast<size_t>((tape[index_] >> 32) & 0xFFFFFFu);
    if (count < 0xFFFFFFu) return count;
    // The count saturates; walk the rest.
    size_t n = 0;
    const size_t end = next_index(tape, index_) - 1;
    for (size_t i = index_ + 1; i < end; i = next_index(tape, type == '{' ? i + 1 : i)) ++n;
    return n;
}

Value Value::operator[](std::string_view key) const {
    for (Member m : members())
        if (m.key == key) return m.value;
    return {};
}

Members Value::members() const {
    if (!is_object()) return {MemberIterator(nullptr, 0), MemberIterator(nullptr, 0)};
    const size_t end = next_index(doc_->tape(), index_) - 1;  // the closing '}'
    return {MemberIterator(doc_, index_ + 1), MemberIterator(doc_, end)};
}

Member Value::first_member() const {
    Members m = members();
    if (!(m.b != m.e)) return Member{};
    return *m.b;
}

// The same forms as json::parse: int64 words Int, words above the int64 range and doubles Float.
Variant Value::to_variant() const {
    if (!doc_) return {};
    const uint64_t* tape = doc_->tape();
    switch (type_at(tape, index_)) {
        case '"': return Variant(as_string());
        case 'l': {
            int64_t v = 0;
            std::memcpy(&v, &tape[index_ + 1], sizeof v);
            return Variant(v);
        }
        case 'u': return Variant(static_cast<double>(tape[index_ + 1]));
        case 'd': {
            double v = 0.0;
            std::memcpy(&v, &tape[index_ + 1], sizeof v);
            return Variant(v);
        }
        case 't': return Variant(true);
        case 'f': return Variant(false);
        case '[': {
            Array out;
            out.reserve(size());
            const size_t end = next_index(tape, index_) - 1;  // the closing ']'
            for (size_t i = index_ + 1; i < end; i = next_index(tape, i)) out.push_back(Value(doc_, i).to_variant());
            return Variant(std::move(out));
        }
        case '{': {
            Dictionary out;
            out.reserve(size());
            for (Member m : members()) out.set(Variant(m.key), m.value.to_variant());
            return Variant(std::move(out));
        }
        default: return {};
    }
}

Member MemberIterator::operator*() const {
    return Member{string_at(doc_->tape(), doc_->strings(), at_), Value(doc_, at_ + 1)};
}

MemberIterator& MemberIterator::operator++() {
    at_ = next_index(doc_->tape(), at_ + 1);
    return *this;
}

}  // namespace eg::json
