/*
 * Stores a value of one of several types, converts it on request, and implements the Dictionary a
 * value can hold. Small values sit in sc_ and text in s_; arrays, dictionaries, resources and the
 * life tokens of objects are behind the shared box_. An array or dictionary box may have several
 * holders until array_mut() or dictionary_mut() asks to write and detach() makes a private copy.
 * The as_* readers answer a type they cannot convert with a default, an empty value or null.
 * Dictionary keeps its entries in a plain list and adds a hash index over it when there are enough
 * of them and all keys are strings.
 */
#include "engine/core/variant.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "engine/core/object.hpp"
#include "engine/core/resource.hpp"

namespace eg {
namespace {

// The three empty values live as long as the program, so readers that return a reference have
// something to refer to when the type does not match.
const Array& empty_array() {
    static const Array a;
    return a;
}
const Dictionary& empty_dictionary() {
    static const Dictionary d;
    return d;
}
const std::string& empty_string() {
    static const std::string s;
    return s;
}

// Appends `text` in double quotes (built by appending: GCC 12 misreports `"\"" + s` at -O2).
void append_quoted(std::string& out, const std::string& text) {
    out += '"';
    out += text;
    out += '"';
}

std::string number_text(double v);

// "(a, b, ...)" of the numbers, built by appending for the same reason.
std::string tuple_text(std::initializer_list<double> values) {
    std::string out = "(";
    bool first = true;
    for (double v : values) {
        if (!first) out += ", ";
        first = false;
        out += number_text(v);
    }
    out += ')';
    return out;
}

std::string number_text(double v) {
    // Whole numbers below 1e15 are written in full without a point, so 3.0 gives 3 and 2000000
    // does not turn into an exponent. The limit also keeps the text well inside the buffer.
    // Infinity and NaN fail the first test and take the general format below.
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.0f", v);
        return buf;
    }
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.9g", v);
    return buf;
}

}  // namespace

Variant::Variant(Array v) : type_(Type::Array), box_(std::make_shared<Array>(std::move(v))) {}
Variant::Variant(Dictionary v) : type_(Type::Dictionary), box_(std::make_shared<Dictionary>(std::move(v))) {}
// A null pointer makes a Nil, not an Object. The Variant does not own the object: box_ holds its
// life token, through which as_object() can tell later whether the object still exists.
Variant::Variant(Object* object) : type_(object ? Type::Object : Type::Nil) {
    if (!object) return;
    sc_.obj_ = object;
    box_ = object->life();
}

Variant::Variant(WeakHandle<Object> object) : type_(object ? Type::Object : Type::Nil) {
    if (!object) return;
    sc_.obj_ = object.raw();
    box_ = object.life_token();
}
Variant::Variant(std::shared_ptr<Resource> resource)
    : type_(resource ? Type::Resource : Type::Nil), box_(std::move(resource)) {}

const char* Variant::type_name(Type t) {
    switch (t) {
        case Type::Nil: return "Nil";
        case Type::Bool: return "bool";
        case Type::Int: return "int";
        case Type::Float: return "float";
        case Type::String: return "String";
        case Type::Vector2: return "Vector2";
        case Type::Vector2i: return "Vector2i";
        case Type::Color: return "Color";
        case Type::Rect2: return "Rect2";
        case Type::Array: return "Array";
        case Type::Dictionary: return "Dictionary";
        case Type::Object: return "Object";
        case Type::Resource: return "Resource";
    }
    return "Nil";
}

bool Variant::as_bool() const {
    switch (type_) {
        case Type::Bool: return sc_.b_;
        case Type::Int: return sc_.i_ != 0;
        case Type::Float: return sc_.f_ != 0.0;
        case Type::String: return !s_.empty();
        // An object that has been freed counts as false, like Nil.
        case Type::Object: return as_object() != nullptr;
        case Type::Resource: return box_ != nullptr;
        case Type::Array: return !as_array().empty();
        case Type::Dictionary: return !as_dictionary().empty();
        default: return false;
    }
}

int64_t Variant::as_int() const {
    if (type_ == Type::Int) return sc_.i_;
    if (type_ == Type::Float) return whole_number_of(sc_.f_);
    if (type_ == Type::Bool) return sc_.b_ ? 1 : 0;
    return 0;
}

double Variant::as_float() const {
    if (type_ == Type::Float) return sc_.f_;
    if (type_ == Type::Int) return static_cast<double>(sc_.i_);
    if (type_ == Type::Bool) return sc_.b_ ? 1.0 : 0.0;
    return 0.0;
}

const std::string& Variant::as_string() const { return type_ == Type::String ? s_ : empty_string(); }

Vector2 Variant::as_vector2() const {
    if (type_ == Type::Vector2) return sc_.v2_;
    if (type_ == Type::Vector2i) return sc_.v2i_.to_float();
    if (type_ == Type::Array) {
        const Array& a = as_array();
        // Only an array of exactly two numbers converts; a wrong length or a text element gives
        // the default vector.
        if (a.size() == 2 && a[0].is_number() && a[1].is_number())
            return {static_cast<float>(a[0].as_float()), static_cast<float>(a[1].as_float())};
    }
    return {};
}

Vector2i Variant::as_vector2i() const {
    if (type_ == Type::Vector2i) return sc_.v2i_;
    if (type_ == Type::Vector2) return {clamp_to_int<int32_t>(whole_number_of(sc_.v2_.x)), clamp_to_int<int32_t>(whole_number_of(sc_.v2_.y))};
    if (type_ == Type::Array) {
        const Array& a = as_array();
        if (a.size() == 2 && a[0].is_number() && a[1].is_number())
            return {clamp_to_int<int32_t>(a[0].as_int()), clamp_to_int<int32_t>(a[1].as_int())};
    }
    return {};
}

Color Variant::as_color() const {
    if (type_ == Type::Color) return sc_.c_;
    if (type_ == Type::String) return Color::from_hex(s_.c_str());
    if (type_ == Type::Array) {
        const Array& a = as_array();
        // With three elements the alpha is 1. The elements' types are not checked: as_float()
        // reads a text element as 0.
        if (a.size() == 3 || a.size() == 4) {
            Color c(static_cast<float>(a[0].as_float()), static_cast<float>(a[1].as_float()),
                    static_cast<float>(a[2].as_float()), a.size() == 4 ? static_cast<float>(a[3].as_float()) : 1.0f);
            return c;
        }
    }
    return {};
}

Rect2 Variant::as_rect2() const {
    if (type_ == Type::Rect2) return sc_.r_;
    if (type_ == Type::Array) {
        const Array& a = as_array();
        if (a.size() == 4)
            return Rect2(static_cast<float>(a[0].as_float()), static_cast<float>(a[1].as_float()),
                         static_cast<float>(a[2].as_float()), static_cast<float>(a[3].as_float()));
    }
    return {};
}

// box_ does not know what type it holds, so type_ must be tested before the cast. Code that
// changes one of the two must change the other with it.
const Array& Variant::as_array() const {
    return type_ == Type::Array ? *static_cast<const Array*>(box_.get()) : empty_array();
}

const Dictionary& Variant::as_dictionary() const {
    return type_ == Type::Dictionary ? *static_cast<const Dictionary*>(box_.get()) : empty_dictionary();
}

// Copy on write: a box with other holders is copied first, so the change shows in this Variant
// alone. Only the outer container is copied here; a nested array or dictionary is detached when it
// is itself written to through its own Variant.
void Variant::detach() {
    if (box_.use_count() <= 1) return;
    if (type_ == Type::Array) box_ = std::make_shared<Array>(*static_cast<const Array*>(box_.get()));
    else if (type_ == Type::Dictionary) box_ = std::make_shared<Dictionary>(*static_cast<const Dictionary*>(box_.get()));
}

// A Variant of another type loses its value and becomes an empty array. Do not hold the reference
// across a copy of the Variant: the two may then share one box, and a write through the old
// reference would show in both.
Array& Variant::array_mut() {
    if (type_ != Type::Array) *this = Variant(Array{});
    detach();
    return *static_cast<Array*>(box_.get());
}

Dictionary& Variant::dictionary_mut() {
    if (type_ != Type::Dictionary) *this = Variant(Dictionary{});
    detach();
    return *static_cast<Dictionary*>(box_.get());
}

// The life token outlasts the object, and its `object` field tells whether the object is still
// there. The stored raw pointer is handed out only after that test, since it would dangle once the
// object is freed.
Object* Variant::as_object() const {
    if (type_ != Type::Object) return nullptr;
    const auto* life = static_cast<const ObjectLife*>(box_.get());
    return life && life->object ? sc_.obj_ : nullptr;
}

std::shared_ptr<Resource> Variant::as_resource() const {
    return type_ == Type::Resource ? std::static_pointer_cast<Resource>(box_) : nullptr;
}

std::string Variant::to_string() const {
    switch (type_) {
        case Type::Nil: return "<null>";
        case Type::Bool: return sc_.b_ ? "true" : "false";
        case Type::Int: return std::to_string(sc_.i_);
        case Type::Float: return number_text(sc_.f_);
        case Type::String: return s_;
        case Type::Vector2: return tuple_text({sc_.v2_.x, sc_.v2_.y});
        case Type::Vector2i: return tuple_text({static_cast<double>(sc_.v2i_.x), static_cast<double>(sc_.v2i_.y)});
        case Type::Color: return tuple_text({sc_.c_.r, sc_.c_.g, sc_.c_.b, sc_.c_.a});
        // Position and size are written as vectors, for example [P: (0, 0), S: (10, 5)].
        case Type::Rect2:
            return "[P: " + Variant(sc_.r_.position).to_string() + ", S: " + Variant(sc_.r_.size).to_string() + "]";
        case Type::Array: {
            std::string out = "[";
            const Array& a = as_array();
            for (size_t i = 0; i < a.size(); ++i) {
                if (i) out += ", ";
                // Text inside a container is quoted, so the string "1" and the number 1 can be
                // told apart; a String on its own is returned without quotes.
                if (a[i].type_ == Type::String) append_quoted(out, a[i].s_);
                else out += a[i].to_string();
            }
            return out + "]";
        }
        case Type::Dictionary: {
            const Dictionary& d = as_dictionary();
            if (d.empty()) return "{ }";
            std::string out = "{ ";
            bool first = true;
            for (const auto& [k, v] : d) {
                if (!first) out += ", ";
                first = false;
                if (k.type_ == Type::String) append_quoted(out, k.s_);
                else out += k.to_string();
                out += ": ";
                if (v.type_ == Type::String) append_quoted(out, v.s_);
                else out += v.to_string();
            }
            return out + " }";
        }
        case Type::Object: {
            Object* o = as_object();
            if (!o) return "<Freed Object>";
            std::string out = "<";
            out += o->get_class();
            out += '>';
            return out;
        }
        case Type::Resource: {
            auto r = as_resource();
            if (!r) return "<null>";
            std::string out = "<";
            out += r->get_class();
            out += ' ';
            out += r->get_path();
            out += '>';
            return out;
        }
    }
    return {};
}

bool Variant::operator==(const Variant& o) const {
    // Numbers compare by value across types, so 1 equals 1.0. Two ints are compared as ints,
    // because doubles cannot tell some large neighbours apart, such as 2^53 and 2^53 + 1.
    if (is_number() && o.is_number()) {
        if (type_ == Type::Int && o.type_ == Type::Int) return sc_.i_ == o.sc_.i_;
        return as_float() == o.as_float();
    }
    if (type_ != o.type_) return false;
    switch (type_) {
        case Type::Nil: return true;
        case Type::Bool: return sc_.b_ == o.sc_.b_;
        case Type::String: return s_ == o.s_;
        case Type::Vector2: return sc_.v2_ == o.sc_.v2_;
        case Type::Vector2i: return sc_.v2i_ == o.sc_.v2i_;
        case Type::Color: return sc_.c_ == o.sc_.c_;
        case Type::Rect2: return sc_.r_ == o.sc_.r_;
        // Variants that share a box are equal without a walk through the elements.
        case Type::Array: return box_ == o.box_ || as_array() == o.as_array();
        case Type::Dictionary: return box_ == o.box_ || as_dictionary() == o.as_dictionary();
        // A freed object reads as null, so two Variants whose objects are both gone compare equal,
        // whichever objects they held.
        case Type::Object: return as_object() == o.as_object();
        case Type::Resource: return box_ == o.box_;
        default: return false;
    }
}

// Values that compare equal must hash alike, so an Int is hashed as a double to match the Float of
// the same value. Large ints that round to one double merely collide. Types without a case of
// their own return their type number: that keeps the rule, but all values of such a type collide.
size_t Variant::hash() const {
    switch (type_) {
        case Type::Bool: return std::hash<bool>()(sc_.b_);
        case Type::Int: return std::hash<double>()(static_cast<double>(sc_.i_));
        case Type::Float: return std::hash<double>()(sc_.f_);
        case Type::String: return std::hash<std::string>()(s_);
        case Type::Vector2: return std::hash<float>()(sc_.v2_.x) * 31 + std::hash<float>()(sc_.v2_.y);
        case Type::Vector2i: return std::hash<int32_t>()(sc_.v2i_.x) * 31 + std::hash<int32_t>()(sc_.v2i_.y);
        case Type::Object: return std::hash<const void*>()(as_object());
        default: return static_cast<size_t>(type_);
    }
}

// --- Dictionary ---

namespace {
// Number of entries, present or reserved, from which an index is built; smaller dictionaries are
// searched from front to back.
constexpr size_t kIndexThreshold = 12;
}

// Going through set() means that a key given twice keeps its first place and takes the last value.
Dictionary::Dictionary(std::initializer_list<Entry> entries) {
    for (const auto& e : entries) set(e.first, e.second);
}

const Variant& Dictionary::empty_value() {
    static const Variant v;
    return v;
}

namespace {
size_t key_hash(const std::string& key) { return std::hash<std::string_view>()(key); }
// Index slots for `count` entries: a power of two, at most half full.
size_t slots_for(size_t count) {
    // 16 entries still fit in 32 slots, 17 need 64. The power of two matters to the callers, which
    // use size - 1 as a bit mask on the hash.
    size_t capacity = 32;
    while (capacity < count * 2) capacity *= 2;
    return capacity;
}
}  // namespace

void Dictionary::reserve(size_t count) {
    entries_.reserve(count);
    // Builds the index ahead for the expected number of entries, so that set() need not rebuild it
    // step by step. reserve(100) makes 256 slots, even while the dictionary is still empty.
    if (count >= kIndexThreshold && slots_for(count) > slots_.size()) reindex(count);
}

// Returns the position in entries_, or -1 if the key is missing. The position holds only until an
// entry is erased.
long Dictionary::find(const Variant& key) const {
    if (!slots_.empty()) {
        // Indexed maps hold only string keys, and no other type equals a string.
        if (key.type() != Variant::Type::String) return -1;
        return find_indexed(key.as_string(), key_hash(key.as_string()));
    }
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].first == key) return static_cast<long>(i);
    return -1;
}

long Dictionary::find_indexed(const std::string& key, size_t hash) const {
    size_t mask = slots_.size() - 1;
    // Starts at the slot the hash picks and walks on, around the end, to the first empty slot. A
    // slot holds the entry's position plus 1, because 0 marks an empty one. The walk ends because
    // the table is at most half full, so it has empty slots.
    for (size_t i = hash & mask; slots_[i] != 0; i = (i + 1) & mask) {
        const Variant& candidate = entries_[slots_[i] - 1].first;
        if (candidate.as_string() == key) return static_cast<long>(slots_[i] - 1);
    }
    return -1;
}

// Does not look for duplicates or check for room: the key must not be in the index yet, and a free
// slot must exist or the loop would not end.
void Dictionary::index_entry(size_t entry, size_t hash) {
    size_t mask = slots_.size() - 1;
    size_t i = hash & mask;
    while (slots_[i] != 0) i = (i + 1) & mask;
    slots_[i] = static_cast<uint32_t>(entry + 1);
}

// Rebuilds the index from entries_, or leaves slots_ empty, which tells find() and set() to search
// linearly. `at_least` lets reserve() ask for more room than the present entries need.
void Dictionary::reindex(size_t at_least) {
    slots_.clear();
    const size_t count = std::max(entries_.size(), at_least);
    if (count < kIndexThreshold) return;
    for (const auto& e : entries_)
        if (e.first.type() != Variant::Type::String) return;  // mixed keys: linear search keeps exact semantics
    slots_.assign(slots_for(count), 0);
    for (size_t i = 0; i < entries_.size(); ++i) index_entry(i, key_hash(entries_[i].first.as_string()));
}

// The result can be the fallback itself, so a temporary passed as fallback must not be used
// through it after the full expression. A reference to a stored value holds until entries are
// added or erased.
const Variant& Dictionary::get(const Variant& key, const Variant& fallback) const {
    long i = find(key);
    return i < 0 ? fallback : entries_[static_cast<size_t>(i)].second;
}

Variant& Dictionary::operator[](const Variant& key) {
    long i = find(key);
    if (i >= 0) return entries_[static_cast<size_t>(i)].second;
    set(key, Variant());
    // The key was missing, so set() has appended it and the new entry is the last one.
    return entries_.back().second;
}

void Dictionary::set(Variant key, Variant value) {
    if (!slots_.empty() && key.type() == Variant::Type::String) {
        // One hash serves the look-up and the new entry's slot.
        const size_t hash = key_hash(key.as_string());
        if (long i = find_indexed(key.as_string(), hash); i >= 0) {
            entries_[static_cast<size_t>(i)].second = std::move(value);
            return;
        }
        entries_.emplace_back(std::move(key), std::move(value));
        // With 32 slots the 17th entry triggers the rebuild, which makes 64 and indexes the new
        // entry too. Otherwise only the new entry is put in, with the hash worked out above.
        if (entries_.size() * 2 > slots_.size()) reindex();  // keep the table at most half full
        else index_entry(entries_.size() - 1, hash);
        return;
    }
    // Reached without an index, or with a key that is not a string. With an index find() answers
    // -1 for such a key, so it is appended and the index dropped below.
    long i = find(key);
    if (i >= 0) {
        entries_[static_cast<size_t>(i)].second = std::move(value);
        return;
    }
    entries_.emplace_back(std::move(key), std::move(value));
    if (slots_.empty()) {
        // The twelfth entry brings the first index, provided all keys are strings; if not,
        // reindex() leaves slots_ empty.
        if (entries_.size() >= kIndexThreshold) reindex();
    } else {
        slots_.clear();  // a key of another type: linear search from here on
    }
}

bool Dictionary::erase(const Variant& key) {
    long i = find(key);
    if (i < 0) return false;
    entries_.erase(entries_.begin() + i);
    // The entries behind the erased one have moved down, so the positions in slots_ are out of
    // date. The rebuild also drops the index below the threshold, and can bring it back when the
    // last key that was not a string has gone.
    reindex();
    return true;
}

void Dictionary::clear() {
    entries_.clear();
    // Slots left behind would point at entries that no longer exist.
    slots_.clear();
}

// Follows the order of entries_, as values() does, so the two lists match position by position.
Array Dictionary::keys() const {
    Array out;
    out.reserve(entries_.size());
    for (const auto& e : entries_) out.push_back(e.first);
    return out;
}

Array Dictionary::values() const {
    Array out;
    out.reserve(entries_.size());
    for (const auto& e : entries_) out.push_back(e.second);
    return out;
}

// Order does not count, as each key is looked up in the other dictionary. Keys are unique and the
// sizes are equal, so checking in one direction is enough.
bool Dictionary::operator==(const Dictionary& o) const {
    if (size() != o.size()) return false;
    for (const auto& [k, v] : entries_) {
        long j = o.find(k);
        if (j < 0 || o.entries_[static_cast<size_t>(j)].second != v) return false;
    }
    return true;
}

}  // namespace eg
