// Small value types of 2D maths: vectors, colours, rectangles and affine transforms.
//
// Sections: whole numbers, Vector2, Vector2i, Color, Rect2, Transform2D.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace eg {

// `f` cut toward zero as a 64-bit whole number, clamped to that range (a plain cast beyond
// it is undefined behaviour); NaN and the infinities give 0.
constexpr int64_t whole_number_of(double f) {
    if (!(f == f) || f == std::numeric_limits<double>::infinity() || f == -std::numeric_limits<double>::infinity()) return 0;
    if (f >= 9223372036854775808.0) return std::numeric_limits<int64_t>::max();  // 2^63
    if (f < -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(f);
}

// `v` clamped to the range of the integer type T.
template <class T>
constexpr T clamp_to_int(int64_t v) {
    if (std::cmp_less(v, std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
    if (std::cmp_greater(v, std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
    return static_cast<T>(v);
}

// A 2D vector of 32-bit floats (positions in pixels, velocities in pixels per second).
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(Vector2 o) const { return {x * o.x, y * o.y}; }
    constexpr Vector2 operator/(Vector2 o) const { return {x / o.x, y / o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr bool operator==(const Vector2&) const = default;

    // Euclidean length.
    float length() const { return std::sqrt(x * x + y * y); }
    constexpr float length_squared() const { return x * x + y * y; }
    // Unit vector in the same direction; the zero vector stays zero.
    Vector2 normalized() const {
        float l = length();
        return l > 0.0f ? Vector2{x / l, y / l} : Vector2{};
    }
    float distance_to(Vector2 o) const { return (o - *this).length(); }
    constexpr float dot(Vector2 o) const { return x * o.x + y * o.y; }
    constexpr float cross(Vector2 o) const { return x * o.y - y * o.x; }
    // Angle from the positive x axis, in radians.
    float angle() const { return std::atan2(y, x); }
    // Rotated counter-clockwise (in y-down screen space: clockwise) by `radians`.
    Vector2 rotated(float radians) const {
        float c = std::cos(radians), s = std::sin(radians);
        return {x * c - y * s, x * s + y * c};
    }
    // Moves toward `to` by at most `delta`.
    Vector2 move_toward(Vector2 to, float delta) const {
        Vector2 d = to - *this;
        float l = d.length();
        return (l <= delta || l <= 1e-6f) ? to : *this + d / l * delta;
    }
    constexpr Vector2 lerp(Vector2 to, float t) const { return *this + (to - *this) * t; }
    // Length limited to `max_length`.
    Vector2 limit_length(float max_length) const {
        float l = length();
        return (l > max_length && l > 0.0f) ? *this * (max_length / l) : *this;
    }
};

constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

// A 2D vector of whole numbers (screen sizes in pixels, tile cells).
struct Vector2i {
    int32_t x = 0;
    int32_t y = 0;

    constexpr Vector2i() = default;
    constexpr Vector2i(int32_t x_, int32_t y_) : x(x_), y(y_) {}
    constexpr Vector2i operator+(Vector2i o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2i operator-(Vector2i o) const { return {x - o.x, y - o.y}; }
    constexpr bool operator==(const Vector2i&) const = default;
    constexpr auto operator<=>(const Vector2i&) const = default;
    constexpr Vector2 to_float() const { return {static_cast<float>(x), static_cast<float>(y)}; }
};

// A colour with channels from 0 to 1 (values above 1 brighten when modulating).
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    // From 8-bit channels.
    static constexpr Color from_rgba8(int r, int g, int b, int a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    // From a hex text "#rrggbb" or "#rrggbbaa" (the "#" is optional); white on a malformed text.
    static Color from_hex(const char* text);
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;
    constexpr Color lerp(const Color& to, float t) const {
        return {r + (to.r - r) * t, g + (to.g - g) * t, b + (to.b - b) * t, a + (to.a - a) * t};
    }
    static uint8_t to8(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
};

// An axis-aligned rectangle: top-left corner and size, in pixels.
struct Rect2 {
    Vector2 position;
    Vector2 size;

    constexpr Rect2() = default;
    constexpr Rect2(Vector2 p, Vector2 s) : position(p), size(s) {}
    constexpr Rect2(float x, float y, float w, float h) : position(x, y), size(w, h) {}
    constexpr bool operator==(const Rect2&) const = default;

    constexpr Vector2 end() const { return position + size; }
    constexpr Vector2 center() const { return position + size * 0.5f; }
    // True when `p` lies inside; the right and bottom edges are outside.
    constexpr bool has_point(Vector2 p) const {
        return p.x >= position.x && p.y >= position.y && p.x < position.x + size.x && p.y < position.y + size.y;
    }
    constexpr bool intersects(const Rect2& o) const {
        return position.x < o.position.x + o.size.x && o.position.x < position.x + size.x &&
               position.y < o.position.y + o.size.y && o.position.y < position.y + size.y;
    }
    // The overlap of both rectangles; a zero-size rectangle when they do not meet.
    Rect2 intersection(const Rect2& o) const {
        float x0 = std::max(position.x, o.position.x), y0 = std::max(position.y, o.position.y);
        float x1 = std::min(end().x, o.end().x), y1 = std::min(end().y, o.end().y);
        if (x1 <= x0 || y1 <= y0) return Rect2{x0, y0, 0, 0};
        return Rect2{x0, y0, x1 - x0, y1 - y0};
    }
    // The smallest rectangle holding both.
    Rect2 merge(const Rect2& o) const {
        float x0 = std::min(position.x, o.position.x), y0 = std::min(position.y, o.position.y);
        float x1 = std::max(end().x, o.end().x), y1 = std::max(end().y, o.end().y);
        return Rect2{x0, y0, x1 - x0, y1 - y0};
    }
};

// A 2D affine transform: columns x and y (basis) and origin. Maps local to parent space.
struct Transform2D {
    Vector2 x{1.0f, 0.0f};
    Vector2 y{0.0f, 1.0f};
    Vector2 origin;

    constexpr Transform2D() = default;
    constexpr Transform2D(Vector2 x_, Vector2 y_, Vector2 o) : x(x_), y(y_), origin(o) {}
    // Translation, then rotation (radians), then scale, applied to a local point.
    static Transform2D from_parts(Vector2 position, float rotation, Vector2 scale) {
        float c = std::cos(rotation), s = std::sin(rotation);
        return {Vector2{c, s} * scale.x, Vector2{-s, c} * scale.y, position};
    }
    constexpr Vector2 xform(Vector2 p) const { return x * p.x + y * p.y + origin; }
    constexpr Vector2 basis_xform(Vector2 v) const { return x * v.x + y * v.y; }
    constexpr Transform2D operator*(const Transform2D& o) const {
        return {basis_xform(o.x), basis_xform(o.y), xform(o.origin)};
    }
    // Inverse of an invertible transform; identity when the basis is degenerate.
    Transform2D affine_inverse() const {
        float det = x.x * y.y - y.x * x.y;
        if (std::fabs(det) < 1e-12f) return {};
        float id = 1.0f / det;
        Vector2 nx{y.y * id, -x.y * id};
        Vector2 ny{-y.x * id, x.x * id};
        Transform2D inv{nx, ny, Vector2{}};
        inv.origin = -inv.basis_xform(origin);
        return inv;
    }
    Vector2 get_scale() const { return {x.length(), y.length() * (x.cross(y) < 0 ? -1.0f : 1.0f)}; }
    float get_rotation() const { return std::atan2(x.y, x.x); }
    constexpr bool operator==(const Transform2D&) const = default;
};

}  // namespace eg
