/*
 * Plain float arithmetic, mostly inline, that the node tree uses to place and size things. Vectors
 * and rectangles start at zero, a colour starts as opaque white and an affine map as the identity.
 * Maps are chained with operator* and then applied to points or, without their translation, to
 * vectors.
 */
#pragma once
// Small value types shared by the whole engine: 2D vectors, colours, rectangles and affine maps.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vt {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    // Multiplies component by component, as when anchor fractions are applied to a parent's size.
    constexpr Vec2 Scale(Vec2 o) const { return {x * o.x, y * o.y}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Exact comparison with no tolerance, so results of different calculations may differ by
    // rounding.
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    // Saves the square root where lengths are only compared.
    constexpr float SqrLength() const { return x * x + y * y; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    // t is not clamped: between 0 and 10, t = 1.5 gives 15.
    static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
};
inline constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

// Positions carry a z for the records and layouts that name one; the engine ignores it.
struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}    // NOLINT: implicit on purpose
    // Drops z, so a trip through Vec2 and back leaves z at 0.
    constexpr operator Vec2() const { return {x, y}; }  // NOLINT
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr float SqrLength() const { return x * x + y * y + z * z; }
    // The engine's vector equality: squared distance below 1e-10.
    static constexpr bool Near(Vec3 a, Vec3 b) { return (a - b).SqrLength() < 1e-10f; }
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    // Takes channels from 0 to 255, so 51 becomes 0.2. Nothing is clamped here; ToRgba8 clamps
    // when it packs.
    static constexpr Color Rgb255(int r, int g, int b, int a = 255) {
        return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    }
    // Tints one colour by another, alpha included; white leaves the other colour unchanged.
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color Lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    // Transparent black, whereas a default Color is opaque white.
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    uint32_t ToRgba8() const;
};

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;  // x, y: the minimum corner
    constexpr Vec2 Min() const { return {x, y}; }
    constexpr Vec2 Max() const { return {x + w, y + h}; }
    constexpr Vec2 Center() const { return {x + w / 2, y + h / 2}; }
    // All four edges count as inside, so a point on a border shared by two rectangles is in both.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

// Row-major 2x3 affine map: p' = (a*x + b*y + tx, c*x + d*y + ty).
struct Affine {
    // The columns (a, c) and (b, d) are the images of the x and y unit vectors, and (tx, ty) is
    // the image of the origin.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    static Affine Translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine Scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    static Affine RotateDeg(float deg);
    static Affine Trs(Vec2 t, float deg, Vec2 s);
    Affine operator*(const Affine& o) const;
    Vec2 Apply(Vec2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
    // For offsets and directions: under Translate({5, 0}), Apply takes (1, 0) to (6, 0) while this
    // keeps (1, 0).
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + b * v.y, c * v.x + d * v.y}; }
    Affine Inverse() const;
};

inline float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
inline constexpr float kPi = 3.14159265358979323846f;

}  // namespace vt
