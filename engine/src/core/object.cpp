/*
 * Lets callers use an object's properties, methods and signals by name, through the ClassInfo of
 * its class. Unknown names give an empty Variant, false or null instead of an error. Each object
 * also shares a small life record that points back to it until it is destroyed.
 */
#include "engine/core/object.hpp"

#include <atomic>

#include "engine/core/class_db.hpp"
#include "engine/core/signal.hpp"

namespace eg {
namespace {
std::atomic<int64_t>& object_counter() {
    static std::atomic<int64_t> count{0};
    return count;
}
}  // namespace

const ClassInfo& Object::static_class_info() {
    static const ClassInfo info = [] {
        ClassInfo i;
        i.name = "Object";
        i.factory = [] { return std::make_unique<Object>(); };
        return i;
    }();
    return info;
}

Object::Object() : life_(std::make_shared<ObjectLife>()) {
    life_->object = this;
    ++object_counter();
}

Object::~Object() {
    // The record lives on while others share it; they now read null instead of a dangling pointer.
    life_->object = nullptr;
    --object_counter();
}

int64_t Object::live_object_count() { return object_counter().load(); }

std::string_view Object::get_class() const { return get_class_info().name; }

bool Object::is_class(std::string_view name) const { return get_class_info().is_a(name); }

Variant Object::get(std::string_view property) const {
    const PropertyInfo* p = get_class_info().find_property(property);
    // An empty result can also mean that the property is missing or has no getter; has_property
    // tells whether it exists.
    return p && p->getter ? p->getter(*this) : Variant();
}

bool Object::set(std::string_view property, const Variant& value) {
    const PropertyInfo* p = get_class_info().find_property(property);
    if (!p || !p->setter) return false;
    // Accept numbers for numbers and arrays for vectors; refuse anything else of another type.
    Variant::Type t = p->type;
    // This only decides whether the value is let through; the setter gets it unconverted. A
    // property typed Nil takes anything, and a nil value is accepted for every type. An Array may
    // go to a Color, but a number may not.
    Variant::Type v = value.type();
    bool ok = t == Variant::Type::Nil || t == v || value.is_nil() ||
              ((t == Variant::Type::Int || t == Variant::Type::Float || t == Variant::Type::Bool) && value.is_number()) ||
              ((t == Variant::Type::Vector2 || t == Variant::Type::Vector2i) &&
               (v == Variant::Type::Vector2 || v == Variant::Type::Vector2i || v == Variant::Type::Array)) ||
              ((t == Variant::Type::Color) && (v == Variant::Type::Array || v == Variant::Type::String)) ||
              ((t == Variant::Type::Rect2) && v == Variant::Type::Array);
    if (!ok) return false;
    p->setter(*this, value);
    return true;
}

bool Object::has_property(std::string_view property) const {
    return get_class_info().find_property(property) != nullptr;
}

Variant Object::call(std::string_view method, const Array& args) {
    const MethodInfo* m = get_class_info().find_method(method);
    // An unknown method gives an empty Variant, which a successful call may return too; has_method
    // tells them apart.
    return m ? m->call(*this, args) : Variant();
}

bool Object::has_method(std::string_view method) const { return get_class_info().find_method(method) != nullptr; }

SignalBase* Object::find_signal(std::string_view name) const {
    for (SignalBase* s : signals_)
        if (s->name() == name) return s;
    return nullptr;
}

std::vector<IncomingConnection> Object::get_incoming_connections() const {
    std::vector<IncomingConnection> out;
    for (const auto& weak : incoming_) {
        auto record = weak.lock();
        // Records that have expired, been disconnected or lost their emitter are passed over, but
        // stay in incoming_.
        if (!record || !record->connected || !record->emitter) continue;
        out.push_back({record->emitter, record->signal, record->method});
    }
    return out;
}

Variant Object::get_meta(const std::string& key, const Variant& fallback) const {
    auto it = meta_.find(key);
    return it == meta_.end() ? fallback : it->second;
}

std::vector<std::string> Object::get_meta_list() const {
    std::vector<std::string> out;
    for (const auto& [k, v] : meta_) out.push_back(k);
    return out;
}

// A plain object has no queue to put the call in, and false tells the caller it was not taken.
// Node's version uses the scene tree's queue.
bool Object::defer_call(std::function<void()>) { return false; }

}  // namespace eg
