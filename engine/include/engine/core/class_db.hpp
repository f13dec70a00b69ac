// The class registry: type name to factory, parent type, properties and methods, so that
// scene files can build any node and a live tree can be packed back into a scene.
//
// Sections: PropertyInfo, MethodInfo, ClassInfo, ClassBuilder, ClassDB, EG_REGISTER_CLASS.
#pragma once

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/variant_convert.hpp"

namespace eg {

// A registered property: typed getter and setter reached through Variant.
struct PropertyInfo {
    std::string name;
    Variant::Type type = Variant::Type::Nil;
    std::string resource_class;  // for resource properties: the class a path must load as
    std::function<Variant(const Object&)> getter;
    std::function<void(Object&, const Variant&)> setter;
    bool stored = true;  // packed into scenes and shown in tree dumps
};

// A registered method, callable by name with Variant arguments.
struct MethodInfo {
    std::string name;
    int argument_count = 0;
    std::string key;  // identity of the member function, for duplicate-connection checks
    std::function<Variant(Object&, const Array&)> call;
};

// Everything the registry knows of one class.
class ClassInfo {
public:
    std::string name;
    const ClassInfo* parent = nullptr;
    std::function<std::unique_ptr<Object>()> factory;  // empty for abstract classes
    std::vector<PropertyInfo> properties;               // this class's own
    std::vector<MethodInfo> methods;                    // this class's own
    std::vector<std::string> signal_names;              // this class's own, for listings

    // The property of that name here or in a parent class; null if none.
    const PropertyInfo* find_property(std::string_view prop) const;
    // The method of that name here or in a parent class; null if none.
    const MethodInfo* find_method(std::string_view method) const;
    // True when this class is `class_name` or derives from it.
    bool is_a(std::string_view class_name) const;
    // Every property, parent classes first. Valid for the life of the program.
    std::vector<const PropertyInfo*> all_properties() const;
    std::vector<const MethodInfo*> all_methods() const;
    // Property values of a default-constructed instance; empty for abstract classes.
    const Dictionary& defaults() const;

private:
    mutable std::unique_ptr<Dictionary> defaults_;
};

namespace detail {
template <class F>
std::string member_key(F fn) {
    std::string key(sizeof(F), '\0');
    std::memcpy(key.data(), &fn, sizeof(F));
    return key;
}

template <class T, class R, class... A, size_t... I>
Variant invoke_bound(T& self, R (T::*fn)(A...), const Array& args, std::index_sequence<I...>) {
    [[maybe_unused]] auto arg = [&](size_t i) -> const Variant& { return i < args.size() ? args[i] : Dictionary::empty_value(); };
    if constexpr (std::is_void_v<R>) {
        (self.*fn)(from_variant<std::decay_t<A>>(arg(I))...);
        return {};
    } else {
        return to_variant((self.*fn)(from_variant<std::decay_t<A>>(arg(I))...));
    }
}
}  // namespace detail

// Fills a ClassInfo for class T; used inside EG_REGISTER_CLASS bodies as `b`.
template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(ClassInfo& info) : info_(info) {}

    // A property read and written through member functions.
    template <class G, class S>
    ClassBuilder& property(const char* name, G (T::*getter)() const, void (T::*setter)(S)) {
        using V = std::decay_t<G>;
        PropertyInfo p;
        p.name = name;
        p.type = VariantConvert<V>::type;
        if constexpr (VariantConvert<V>::type == Variant::Type::Resource) {
            p.resource_class = V::element_type::class_static_name();
        }
        p.getter = [getter](const Object& o) { return to_variant<V>((static_cast<const T&>(o).*getter)()); };
        p.setter = [setter](Object& o, const Variant& v) { (static_cast<T&>(o).*setter)(from_variant<std::decay_t<S>>(v)); };
        info_.properties.push_back(std::move(p));
        return *this;
    }

    // A read-only property (computed): shown in dumps where it differs, never stored or set.
    template <class G>
    ClassBuilder& property(const char* name, G (T::*getter)() const) {
        using V = std::decay_t<G>;
        PropertyInfo p;
        p.name = name;
        p.type = VariantConvert<V>::type;
        p.getter = [getter](const Object& o) { return to_variant<V>((static_cast<const T&>(o).*getter)()); };
        p.stored = false;
        info_.properties.push_back(std::move(p));
        return *this;
    }

    // A property over a public field.
    template <class V>
    ClassBuilder& field(const char* name, V T::*member) {
        PropertyInfo p;
        p.name = name;
        p.type = VariantConvert<V>::type;
        if constexpr (VariantConvert<V>::type == Variant::Type::Resource) {
            p.resource_class = V::element_type::class_static_name();
        }
        p.getter = [member](const Object& o) { return to_variant<V>(static_cast<const T&>(o).*member); };
        p.setter = [member](Object& o, const Variant& v) { static_cast<T&>(o).*member = from_variant<V>(v); };
        info_.properties.push_back(std::move(p));
        return *this;
    }

    // Marks the last property as not stored (computed, runtime-only).
    ClassBuilder& not_stored() {
        if (!info_.properties.empty()) info_.properties.back().stored = false;
        return *this;
    }

    // A method callable by name.
    template <class R, class... A>
    ClassBuilder& method(const char* name, R (T::*fn)(A...)) {
        MethodInfo m;
        m.name = name;
        m.argument_count = sizeof...(A);
        m.key = detail::member_key(fn);
        m.call = [fn](Object& o, const Array& args) {
            return detail::invoke_bound(static_cast<T&>(o), fn, args, std::index_sequence_for<A...>{});
        };
        info_.methods.push_back(std::move(m));
        return *this;
    }

    // A method callable by name, from a const member function.
    template <class R, class... A>
    ClassBuilder& method(const char* name, R (T::*fn)(A...) const) {
        MethodInfo m;
        m.name = name;
        m.argument_count = sizeof...(A);
        m.key = detail::member_key(fn);
        m.call = [fn](Object& o, const Array& args) {
            const T& self = static_cast<const T&>(o);
            [[maybe_unused]] auto arg = [&](size_t i) -> const Variant& { return i < args.size() ? args[i] : Dictionary::empty_value(); };
            return call_const(self, fn, arg, std::index_sequence_for<A...>{});
        };
        info_.methods.push_back(std::move(m));
        return *this;
    }

    // Lists a signal name for diagnostics (the signal object itself registers on construction).
    ClassBuilder& signal(const char* name) {
        info_.signal_names.emplace_back(name);
        return *this;
    }

    // Builds the ClassInfo of T by running `bind`.
    static ClassInfo make(void (*bind)(ClassBuilder<T>&)) {
        // object_cast trusts the chain of registered parents to be the chain of C++ bases.
        static_assert(std::is_base_of_v<typename T::Super, T>, "EG_CLASS names a parent that is not a base class");
        ClassInfo info;
        info.name = T::class_static_name();
        info.parent = &T::Super::static_class_info();
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            info.factory = [] { return std::unique_ptr<Object>(new T()); };
        }
        ClassBuilder<T> b(info);
        if (bind) bind(b);
        return info;
    }

private:
    ClassInfo& info_;

    template <class R, class... A, class Arg, size_t... I>
    static Variant call_const(const T& self, R (T::*fn)(A...) const, Arg& arg, std::index_sequence<I...>) {
        if constexpr (std::is_void_v<R>) {
            (self.*fn)(from_variant<std::decay_t<A>>(arg(I))...);
            return {};
        } else {
            return to_variant((self.*fn)(from_variant<std::decay_t<A>>(arg(I))...));
        }
    }
};

// Type name to class, for scene files and name-based construction. Filled at start-up by the
// engine's and the game's registration functions; read-only afterwards.
class ClassDB {
public:
    // The registry of this program.
    static ClassDB& singleton();

    // Registers T (and, through its ClassInfo, knows its parents).
    template <class T>
    void register_class() { add(T::static_class_info()); }
    void add(const ClassInfo& info);

    // The class of that name, or null.
    const ClassInfo* find(std::string_view name) const;
    // A new default instance of the named class; null when unknown or abstract.
    std::unique_ptr<Object> instantiate(std::string_view name) const;
    // Every registered class name, sorted.
    std::vector<std::string> class_names() const;

private:
    std::map<std::string, const ClassInfo*, std::less<>> classes_;
};

// `object` as a T when its class is T or derives from it, else null. Follows the registered
// class chain (a few pointer compares), so it is much cheaper than dynamic_cast on the paths
// that run for every node; T must declare EG_CLASS.
template <class T>
T* object_cast(Object* object) {
    if (!object) return nullptr;
    const ClassInfo* target = &T::static_class_info();
    for (const ClassInfo* c = &object->get_class_info(); c; c = c->parent)
        if (c == target) return static_cast<T*>(object);
    return nullptr;
}
template <class T>
const T* object_cast(const Object* object) {
    return object_cast<std::remove_const_t<T>>(const_cast<Object*>(object));
}

}  // namespace eg

// Defines T::static_class_info() and opens the body of its binding function, in which `b`
// is a ClassBuilder<T>. Use in the class's .cpp, inside namespace eg (or the class's own).
#define EG_REGISTER_CLASS(T)                                                        \
    static void eg_bind_class_##T(::eg::ClassBuilder<T>& b);                        \
    const ::eg::ClassInfo& T::static_class_info() {                                 \
        static const ::eg::ClassInfo info = ::eg::ClassBuilder<T>::make(&eg_bind_class_##T); \
        return info;                                                                \
    }                                                                               \
    static void eg_bind_class_##T([[maybe_unused]] ::eg::ClassBuilder<T>& b)
