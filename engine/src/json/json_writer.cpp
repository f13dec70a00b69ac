/*
 * Turns a Variant tree into JSON text. The public functions at the end differ only in the Layout
 * they pass to a Writer, which descends the tree recursively and appends everything to one string.
 * Containers call back into the value writer with a depth one greater, and that depth serves only
 * for indentation. Engine types without a JSON form become arrays of numbers, strings or null, so
 * reading the text back does not restore their type.
 */
#include "engine/json/json_writer.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/resource.hpp"
#include "number_text.hpp"
#include "utf8_scan.hpp"

namespace eg::json {
namespace {

// Filled by position at the end of the file, so the order of the fields matters. `indent` is only
// a view: its characters must live until the writing is done.
struct Layout {
    bool multiline = true;
    bool sort_keys = true;
    std::string_view indent = "\t";
};

// Good for one text: take() moves the buffer out.
class Writer {
public:
    explicit Writer(Layout layout) : layout_(layout) {}

    std::string take() { return std::move(out_); }

    void value(const Variant& v, int depth) {
        switch (v.type()) {
            case Variant::Type::Nil: out_ += "null"; break;
            case Variant::Type::Bool: out_ += v.as_bool() ? "true" : "false"; break;
            case Variant::Type::Int: out_ += std::to_string(v.as_int()); break;
            case Variant::Type::Float: real(v.as_float()); break;
            case Variant::Type::String: string(v.as_string()); break;
            case Variant::Type::Vector2: {
                Vector2 p = v.as_vector2();
                numbers({p.x, p.y}, depth);
                break;
            }
            // Goes through an integer Array because numbers() takes floats, which cannot hold
            // every integer above 2^24: 16777217 would become 16777216.
            case Variant::Type::Vector2i: {
                Vector2i p = v.as_vector2i();
                Array a{Variant(static_cast<int64_t>(p.x)), Variant(static_cast<int64_t>(p.y))};
                array(a, depth);
                break;
            }
            case Variant::Type::Rect2: {
                Rect2 r = v.as_rect2();
                numbers({r.position.x, r.position.y, r.size.x, r.size.y}, depth);
                break;
            }
            case Variant::Type::Color: {
                Color c = v.as_color();
                numbers({c.r, c.g, c.b, c.a}, depth);
                break;
            }
            case Variant::Type::Array: array(v.as_array(), depth); break;
            case Variant::Type::Dictionary: dictionary(v.as_dictionary(), depth); break;
            case Variant::Type::Object: string(v.to_string()); break;
            case Variant::Type::Resource: {
                auto resource = v.as_resource();
                // Only the path is written, never the contents; an empty handle or a resource
                // without a path gives null.
                if (resource && !resource->get_path().empty()) string(resource->get_path());
                else out_ += "null";
                break;
            }
        }
    }

private:
    Layout layout_;
    std::string out_;

    // JSON has no spelling for infinity or NaN, so both become null to keep the text parseable.
    void real(double d) {
        if (std::isfinite(d)) out_ += double_text(d);
        else out_ += "null";
    }

    // Stays in float instead of going through real(), since 0.1f widened to double is
    // 0.10000000149011612. Callers pass two or four values, so the empty case needs no handling.
    void numbers(std::initializer_list<float> values, int depth) {
        out_ += '[';
        bool first = true;
        for (float f : values) {
            item_separator(first, depth + 1);
            out_ += std::isfinite(f) ? float_text(f) : std::string("null");
        }
        close(']', depth);
    }

    void array(const Array& a, int depth) {
        // Without this early return, close() would put a line break between the brackets in a
        // multiline layout.
        if (a.empty()) {
            out_ += "[]";
            return;
        }
        out_ += '[';
        bool first = true;
        for (const Variant& item : a) {
            item_separator(first, depth + 1);
            value(item, depth + 1);
        }
        close(']', depth);
    }

    void dictionary(const Dictionary& d, int depth) {
        if (d.empty()) {
            out_ += "{}";
            return;
        }
        // Views into the dictionary's own key strings; only keys of other types need a text,
        // kept in `key_texts`, which is reserved at its first use so that the views into it
        // stay valid (and maps of text keys allocate nothing for it).
        std::vector<std::string> key_texts;
        // Points at the values inside `d`, which must stay unchanged until the last member is
        // written.
        std::vector<std::pair<std::string_view, const Variant*>> members;
        members.reserve(d.size());
        for (const auto& [k, v] : d) {
            if (k.type() == Variant::Type::String) {
                members.emplace_back(k.as_string(), &v);
            } else {
                // `d.size()` bounds the number of such keys, so push_back never reallocates; a
                // move would carry off the characters that short strings hold inline.
                if (key_texts.empty()) key_texts.reserve(d.size());
                key_texts.push_back(k.to_string());
                members.emplace_back(key_texts.back(), &v);
            }
        }
        // string_view compares through char_traits<char>, which orders bytes as unsigned.
        auto by_key = [](const auto& a, const auto& b) { return a.first < b.first; };
        // Byte order puts "Z" before "a" and "10" before "9". Keys with equal text are both
        // written, in the dictionary's iteration order.
        if (layout_.sort_keys && !std::is_sorted(members.begin(), members.end(), by_key))
            std::stable_sort(members.begin(), members.end(), by_key);
        out_ += '{';
        bool first = true;
        for (const auto& [key, v] : members) {
            item_separator(first, depth + 1);
            string(key);
            out_ += layout_.multiline ? ": " : ":";
            value(*v, depth + 1);
        }
        close('}', depth);
    }

    // `depth` is the container's own, one less than its items', which lines the bracket up with
    // the line the container began on.
    void close(char bracket, int depth) {
        newline(depth);
        out_ += bracket;
    }

    // Called before each item, so the comma precedes all but the first and none trails. `first`
    // belongs to the caller's loop and is cleared here.
    void item_separator(bool& first, int depth) {
        if (!first) out_ += ',';
        first = false;
        newline(depth);
    }

    void newline(int depth) {
        if (!layout_.multiline) return;
        out_ += '\n';
        if (layout_.indent.size() == 1) {
            out_.append(static_cast<size_t>(depth), layout_.indent[0]);
        } else {
            for (int i = 0; i < depth; ++i) out_ += layout_.indent;
        }
    }

    // Takes an unsigned char because, where char is signed, bytes from 0x80 up would be negative
    // and pass for control characters.
    static bool needs_care(unsigned char c) { return c < 0x20 || c == '"' || c == '\\' || c >= 0x80; }

    // Each turn copies a plain run, then handles one special byte or one UTF-8 sequence, so `i`
    // always advances.
    void string(std::string_view s) {
        out_ += '"';
        size_t i = 0;
        while (i < s.size()) {
            // Plain runs go over in one piece.
            size_t run = i;
            while (run < s.size() && !needs_care(static_cast<unsigned char>(s[run]))) ++run;
            out_.append(s, i, run - i);
            i = run;
            if (i == s.size()) break;
            const unsigned char c = static_cast<unsigned char>(s[i]);
            if (c >= 0x80) {
                size_t n = utf8_sequence_length(s, i);
                if (n == 0) {
                    out_ += "\xEF\xBF\xBD";  // U+FFFD for a byte that is not UTF-8
                    // Skips just the one bad byte, so whatever follows it is examined afresh.
                    ++i;
                } else {
                    out_.append(s, i, n);
                    i += n;
                }
                continue;
            }
            switch (c) {
                case '"': out_ += "\\\""; break;
                case '\\': out_ += "\\\\"; break;
                case '\b': out_ += "\\b"; break;
                case '\f': out_ += "\\f"; break;
                case '\n': out_ += "\\n"; break;
                case '\r': out_ += "\\r"; break;
                case '\t': out_ += "\\t"; break;
                default: {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out_ += buf;
                }
            }
            ++i;
        }
        out_ += '"';
    }
};

std::string write(const Variant& value, Layout layout) {
    Writer writer(layout);
    writer.value(value, 0);
    return writer.take();
}

}  // namespace

// Sorting makes the text independent of the order in which distinct keys were inserted.
std::string stringify(const Variant& value) { return write(value, Layout{true, true, "\t"}); }

std::string stringify_compact(const Variant& value) { return write(value, Layout{false, false, ""}); }

// Keeps the dictionary's own order; an empty `indent` still breaks lines.
std::string stringify_pretty(const Variant& value, std::string_view indent) {
    return write(value, Layout{true, false, indent});
}

}  // namespace eg::json
