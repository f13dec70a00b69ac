// Conversions between C++ values and Variant, used by property and method bindings and by
// signals reached by name. A type without a conversion becomes nil.
#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/object.hpp"
#include "engine/core/resource.hpp"
#include "engine/core/variant.hpp"

namespace eg {

// Fallback, chosen when no specialization below fits. It loses the value in both directions: `to`
// drops it and `from` ignores the Variant and returns T{}, so T needs a default constructor
// wherever `from` is used. `Enable` exists so that specializations can cover whole families of
// types through enable_if_t.
template <class T, class Enable = void>
struct VariantConvert {
    static constexpr bool supported = false;
    static constexpr Variant::Type type = Variant::Type::Nil;
    static Variant to(const T&) { return {}; }
    static T from(const Variant&) { return T{}; }
};

// Passes the value through with its type intact. `type` is Nil here as in the fallback, so only
// `supported` tells a parameter that takes any Variant from a type that cannot be converted.
template <>
struct VariantConvert<Variant> {
    static constexpr bool supported = true;
    static constexpr Variant::Type type = Variant::Type::Nil;
    static Variant to(const Variant& v) { return v; }
    static Variant from(const Variant& v) { return v; }
};

template <>
struct VariantConvert<bool> {
    static constexpr bool supported = true;
    static constexpr Variant::Type type = Variant::Type::Bool;
    static Variant to(bool v) { return v; }
    static bool from(const Variant& v) { return v.as_bool(); }
};

template <class T>
struct VariantConvert<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static constexpr bool supported = true;
    static constexpr Variant::Type type = Variant::Type::Int;
    // The cast picks Variant's int64_t constructor; an integer type that matches no constructor
    // exactly would make the call ambiguous.
    static Variant to(T v) { return static_cast<int64_t>(v); }
    static T from(const Variant& v) { return clamp_to_int<T>(v.as_int()); }  // never wraps
};

// Enums travel as their number, and a scoped enum needs the explicit cast because it has no
// implicit conversion. A Variant that holds no number reads as 0, so the result is the enum value
// 0 whether or not an enumerator has it.
template <class T>
struct VariantConvert<T, std::enable_if_t<std::is_enum_v<T>>> {
    static constexpr bool supported = true;
    static constexpr Variant::Type type = Variant::Type::Int;
    static Variant to(T v) { return static_cast<int64_t>(v); }
    static T from(const Variant& v) { return static_cast<T>(v.as_int()); }
};

template <class T>
struct VariantConvert<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static constexpr bool supported = true;
    static constexpr Variant::Type type = Variant::Type::Float;
    static Variant to(T v) { return static_cast<double>(v); }
    static T from(const Variant& v) { return static_cast<T>(v.as_float()); }
};

template <>
struct VariantConvert<std::string> {
    static constexpr bool supported = true;
    static constexpr Variant::Type type = Variant::Type::String;
    static Variant to(const std::string& v) { return v; }
    // Unlike the other conversions, a type mismatch yields text: a Vector2 of 272 and 536 becomes
    // "(272, 536)", where as_string alone would give an empty string. Nil is tested first so that
    // an unset value stays empty.
    static std::string from(const Variant& v) { return v.type() == Variant::Type::String ? v.as_string() : (v.is_nil() ? std::string() : v.to_string()); }
};

// For types that Variant both constructs from and returns through one getter. `from` returns by
// value, so an Array or Dictionary stays usable after the Variant whose getter lent the reference
// is gone.
#define EG_SIMPLE_CONVERT(T, TYPE, GETTER)                          \
    template <>                                                     \
    struct VariantConvert<T> {                                      \
        static constexpr bool supported = true;                     \
        static constexpr Variant::Type type = Variant::Type::TYPE;  \
        static Variant to(const T& v) { return v; }                 \
        static T from(const Variant& v) { return v.GETTER(); }      \
    };
EG_SIMPLE_CONVERT(Vector2, Vector2, as_vector2)
EG_SIMPLE_CONVERT(Vector2i, Vector2i, as_vector2i)
EG_SIMPLE_CONVERT(Color, Color, as_color)
EG_SIMPLE_CONVERT(Rect2, Rect2, as_rect2)
EG_SIMPLE_CONVERT(Array, Array, as_array)
EG_SIMPLE_CONVERT(Dictionary, Dictionary, as_dictionary)
#undef EG_SIMPLE_CONVERT

template <class R>
struct VariantConvert<std::shared_ptr<R>, std::enable_if_t<std::is_base_of_v<Resource, R>>> {
    static constexpr bool supported = true;
    static constexpr Variant::Type type = Variant::Type::Resource;
    static Variant to(const std::shared_ptr<R>& v) { return Variant(std::static_pointer_cast<Resource>(v)); }
    // The result shares ownership with the Variant; it is null when the resource is not an R or
    // none is held.
    static std::shared_ptr<R> from(const Variant& v) { return std::dynamic_pointer_cast<R>(v.as_resource()); }
};

// Carries a pointer without owning the object. Reading it back gives null when the object has been
// freed or is not an O, so callers must test the result.
template <class O>
struct VariantConvert<O*, std::enable_if_t<std::is_base_of_v<Object, O>>> {
    static constexpr bool supported = true;
    static constexpr Variant::Type type = Variant::Type::Object;
    static Variant to(O* v) { return Variant(static_cast<Object*>(v)); }
    static O* from(const Variant& v) { return dynamic_cast<O*>(v.as_object()); }
};

// Shorthands.
template <class T>
Variant to_variant(const T& v) { return VariantConvert<std::decay_t<T>>::to(v); }
// T appears only in the return type, so callers must name it. Pass a plain type, as Signal does
// with std::decay_t, because a reference would bind to the temporary that `from` returns.
template <class T>
T from_variant(const Variant& v) { return VariantConvert<std::decay_t<T>>::from(v); }

}  // namespace eg
