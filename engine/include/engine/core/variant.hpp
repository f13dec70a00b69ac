// A dynamically typed value: what properties, scene files, JSON and name-based calls carry.
//
// Sections: Variant::Type, Variant, Array, Dictionary (keeps insertion order).
// Arrays and dictionaries have value semantics with cheap copies (shared until written).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace eg {

class Resource;
class Variant;
class Dictionary;
using Array = std::vector<Variant>;

class Variant {
public:
    enum class Type { Nil, Bool, Int, Float, String, Vector2, Vector2i, Color, Rect2, Array, Dictionary, Object, Resource };

    Variant() = default;
    Variant(std::nullptr_t) {}  // NOLINT
    Variant(bool v) : type_(Type::Bool) { sc_.b_ = v; }  // NOLINT
    Variant(int v) : type_(Type::Int) { sc_.i_ = v; }  // NOLINT
    Variant(int64_t v) : type_(Type::Int) { sc_.i_ = v; }  // NOLINT
    Variant(uint32_t v) : type_(Type::Int) { sc_.i_ = v; }  // NOLINT
    Variant(uint64_t v) : type_(Type::Int) { sc_.i_ = static_cast<int64_t>(v); }  // NOLINT
    Variant(double v) : type_(Type::Float) { sc_.f_ = v; }  // NOLINT
    Variant(float v) : type_(Type::Float) { sc_.f_ = v; }  // NOLINT
    Variant(const char* v) : type_(Type::String), s_(v ? v : "") {}  // NOLINT
    Variant(std::string v) : type_(Type::String), s_(std::move(v)) {}  // NOLINT
    Variant(std::string_view v) : type_(Type::String), s_(v) {}  // NOLINT
    Variant(Vector2 v) : type_(Type::Vector2) { sc_.v2_ = v; }  // NOLINT
    Variant(Vector2i v) : type_(Type::Vector2i) { sc_.v2i_ = v; }  // NOLINT
    Variant(Color v) : type_(Type::Color) { sc_.c_ = v; }  // NOLINT
    Variant(Rect2 v) : type_(Type::Rect2) { sc_.r_ = v; }  // NOLINT
    Variant(Array v);  // NOLINT
    Variant(Dictionary v);  // NOLINT
    Variant(Object* object);  // NOLINT
    Variant(WeakHandle<Object> object);  // NOLINT
    Variant(std::shared_ptr<Resource> resource);  // NOLINT

    Type type() const { return type_; }
    bool is_nil() const { return type_ == Type::Nil; }
    bool is_number() const { return type_ == Type::Int || type_ == Type::Float; }
    // Name of a type, e.g. "Vector2".
    static const char* type_name(Type t);
    // Numeric code of the type, as diagnostics print it.
    int type_code() const { return static_cast<int>(type_); }

    // Conversions: each returns the value when the type matches (numbers convert among
    // themselves, Vector2i to Vector2), else the type's empty value. A float becomes a whole
    // number cut toward zero and clamped to the target's range; NaN and infinities give 0.
    bool as_bool() const;
    int64_t as_int() const;
    double as_float() const;
    const std::string& as_string() const;
    Vector2 as_vector2() const;
    Vector2i as_vector2i() const;
    Color as_color() const;
    Rect2 as_rect2() const;
    // The array or dictionary held; an empty one for other types. Valid while this lives.
    const Array& as_array() const;
    const Dictionary& as_dictionary() const;
    // Mutable access; turns a nil into an empty array or dictionary first. Other types: the
    // value is replaced.
    Array& array_mut();
    Dictionary& dictionary_mut();
    // The object, or null when it is gone or this is not an object.
    Object* as_object() const;
    // The resource held, or null.
    std::shared_ptr<Resource> as_resource() const;

    // A readable text of the value, e.g. "(272, 536)", "[1, 2]", "{ \"a\": 1 }".
    std::string to_string() const;

    bool operator==(const Variant& o) const;
    bool operator!=(const Variant& o) const { return !(*this == o); }
    size_t hash() const;

private:
    Type type_ = Type::Nil;
    // Scalar payload; only the member matching type_ is meaningful. Objects keep their
    // pointer here and their life token in box_, so a freed object reads as null.
    union Scalars {
        bool b_;
        int64_t i_;
        double f_;
        Vector2 v2_;
        Vector2i v2i_;
        Color c_;
        Rect2 r_;
        Object* obj_;
        Scalars() : i_(0) {}
    };
    Scalars sc_;
    std::string s_;
    std::shared_ptr<void> box_;  // Array, Dictionary, Resource, or an object's life token

    void detach();
};

// An ordered map from Variant keys to values: iteration follows insertion order.
class Dictionary {
public:
    using Entry = std::pair<Variant, Variant>;

    Dictionary() = default;
    Dictionary(std::initializer_list<Entry> entries);

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    bool has(const Variant& key) const { return find(key) >= 0; }
    // The value under `key`, or `fallback`.
    const Variant& get(const Variant& key, const Variant& fallback = empty_value()) const;
    // The value under `key`; a nil entry is appended when there is none.
    Variant& operator[](const Variant& key);
    // Sets `key`; an existing key keeps its place, a new one goes last.
    void set(Variant key, Variant value);
    // Removes `key`; false when it was not there.
    bool erase(const Variant& key);
    void clear();
    Array keys() const;
    Array values() const;
    // Makes room for `count` entries, for readers that know the size up front; a map that big
    // gets its index at that size at once instead of regrowing it.
    void reserve(size_t count);
    const std::vector<Entry>& entries() const { return entries_; }
    std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries_.end(); }
    bool operator==(const Dictionary& o) const;

    static const Variant& empty_value();

private:
    std::vector<Entry> entries_;
    // Open-addressed index over string keys (entry index + 1; 0 is empty), built once the map
    // grows, so that big maps answer lookups in constant time without a node per key.
    std::vector<uint32_t> slots_;

    long find(const Variant& key) const;
    // In an indexed map: the entry with text `key` whose key_hash is `hash`, or -1.
    long find_indexed(const std::string& key, size_t hash) const;
    // Rebuilds the index for the entries there are (or `at_least`, when more are coming).
    void reindex(size_t at_least = 0);
    void index_entry(size_t entry, size_t hash);
};

}  // namespace eg
