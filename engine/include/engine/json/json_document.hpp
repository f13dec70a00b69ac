// A parsed JSON document kept as the parser's own compact form and read in place, for large
// read-only data (the scripture file: 9 MB) where a Variant tree would cost many times the
// text in memory and time. Values are cheap views, valid while their Document lives.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/variant.hpp"

namespace eg::json {

class Document;
class Value;
struct Member;
class MemberIterator;
struct Members;

// A read-only view of one value of a Document; a default one (or a look-up that finds
// nothing) is "missing" and answers every question with an empty result.
class Value {
public:
    Value() = default;

    // False for a missing value.
    bool exists() const { return doc_ != nullptr; }
    bool is_object() const;
    bool is_string() const;
    // True for the JSON value null.
    bool is_null() const;
    // The text of a string value; empty for anything else. Valid while the Document lives.
    std::string_view as_string() const;
    // Members of an object (entries of an array); 0 for other values.
    size_t size() const;
    // The member named `key` of an object, first match in text order; missing when absent.
    Value operator[](std::string_view key) const;

    // The members of an object; empty for other values.
    Members members() const;
    // The first member of an object; missing when it has none.
    Member first_member() const;

    // A Variant tree of the value, the one json::parse gives for its text (a repeated key keeps
    // its first place and its last value); nil for a missing value. For the odd value among
    // many read in place; a whole large document is cheaper read as it is.
    Variant to_variant() const;

private:
    friend class Document;
    friend class MemberIterator;
    Value(const Document* doc, size_t index) : doc_(doc), index_(index) {}
    const Document* doc_ = nullptr;
    size_t index_ = 0;  // place of the value on the document's tape
};

// One member of an object: its key and its value, views into the Document.
struct Member {
    std::string_view key;
    Value value;
};

// Walks an object's members in text order.
class MemberIterator {
public:
    Member operator*() const;
    MemberIterator& operator++();
    bool operator!=(const MemberIterator& other) const { return at_ != other.at_; }

private:
    friend class Value;
    MemberIterator(const Document* doc, size_t at) : doc_(doc), at_(at) {}
    const Document* doc_ = nullptr;
    size_t at_ = 0;
};

// The members of an object: for (auto m : object.members()).
struct Members {
    MemberIterator b, e;
    MemberIterator begin() const { return b; }
    MemberIterator end() const { return e; }
};

class Document {
public:
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    // Parses `text` (UTF-8, nesting up to MAX_DEPTH); null with a short message in `*error`
    // when it is not JSON. The text is not needed afterwards.
    static std::unique_ptr<Document> parse(std::string_view text, std::string* error = nullptr);
    // The same for a text with at least PADDING bytes of capacity after its end (as
    // read_whole_file(path, kind, PADDING) gives), which is parsed where it lies, uncopied.
    static std::unique_ptr<Document> parse_padded(const std::string& text, std::string* error = nullptr);
    // Spare bytes after the text that the parser may read.
    static const size_t PADDING;

    // The parser's own form (internal).
    struct Impl;
    // The top-level value.
    Value root() const { return Value(this, 1); }

private:
    friend class Value;
    friend class MemberIterator;
    explicit Document(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
    // The tape: one 64-bit word per value, as simdjson lays it out.
    const uint64_t* tape() const;
    const uint8_t* strings() const;
};

}  // namespace eg::json
