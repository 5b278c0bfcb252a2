// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

// Supplies the small value types for 2D work (points, colours, rectangles and transforms), with
// scalar blending helpers at the end. Rect gives its corners, size and centre as Vec2, and Affine
// maps Vec2 points and chains with other transforms. The == operators compare floats exactly, with
// no tolerance for rounding.
struct Vec2 {
    float x = 0.f;
    float y = 0.f;

    constexpr Vec2() = default;
    constexpr Vec2(float x, float y) : x(x), y(y) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    // Component-wise product.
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
    constexpr bool operator==(const Vec2&) const = default;

    float Length() const { return std::sqrt(x * x + y * y); }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    // t isn't limited here, unlike in the free Lerp below: 1.5 goes half the distance past b.
    static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
};

struct Color {
    // The default is opaque white, which leaves a colour unchanged when multiplied by it.
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;

    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1.f) : r(r), g(g), b(b), a(a) {}
    // From 0xRRGGBBAA.
    static constexpr Color Hex(std::uint32_t rgba) {
        // 0xFF800040 gives r = 1, g = 128/255, b = 0 and a = 64/255.
        return {((rgba >> 24) & 0xff) / 255.f, ((rgba >> 16) & 0xff) / 255.f,
                ((rgba >> 8) & 0xff) / 255.f, (rgba & 0xff) / 255.f};
    }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

// Axis-aligned rectangle, y up: (x, y) is the lower-left corner.
struct Rect {
    float x = 0.f, y = 0.f, width = 0.f, height = 0.f;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : x(x), y(y), width(w), height(h) {}

    constexpr float XMin() const { return x; }
    constexpr float YMin() const { return y; }
    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vec2 Min() const { return {x, y}; }
    constexpr Vec2 Max() const { return {x + width, y + height}; }
    constexpr Vec2 Size() const { return {width, height}; }
    constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr bool Contains(Vec2 p) const {
        // All four edges count as inside, so a point on the edge shared by two rectangles is in
        // both.
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    constexpr bool Overlaps(const Rect& o) const {
        // Strict comparisons: rectangles that only touch, such as x 0..10 and 10..20, don't
        // overlap.
        return o.x < XMax() && o.XMax() > x && o.y < YMax() && o.YMax() > y;
    }
    // Expects mn below and left of mx; otherwise the size comes out negative.
    static Rect MinMax(Vec2 mn, Vec2 mx) { return {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y}; }
    Rect Intersect(const Rect& o) const {
        const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
        const float x1 = std::min(XMax(), o.XMax()), y1 = std::min(YMax(), o.YMax());
        // For x ranges 0..10 and 5..20 this gives x = 5, width 5. For 0..10 and 20..30 the
        // difference is -10, and max turns it into width 0.
        return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
    }
    constexpr bool operator==(const Rect&) const = default;
};

// 2D affine transform: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Leaves out tx and ty, as a direction or distance doesn't change when moved.
    constexpr Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // this * o: apply o first, then this.
    constexpr Affine operator*(const Affine& o) const {
        // Order matters: ScaleBy({2, 2}) * Translate({3, 0}) takes (1, 0) to (8, 0), while the
        // other way round gives (5, 0).
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Affine Inverse() const {
        const float det = a * d - b * c;
        // A transform that flattens the plane can't be undone; the caller gets the identity, not
        // an error.
        if (det == 0.f) return {};
        const float id = 1.f / det;
        Affine r{d * id, -b * id, -c * id, a * id, 0, 0};
        // Uses the inverted 2x2 part already in r: undoing p' = M*p + t means p = r*p' - r*t.
        r.tx = -(r.a * tx + r.c * ty);
        r.ty = -(r.b * tx + r.d * ty);
        return r;
    }
    static constexpr Affine Translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static constexpr Affine ScaleBy(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    // Counter-clockwise rotation, degrees (y up).
    static Affine Rotate(float degrees) {
        const float r = degrees * 3.14159265358979323846f / 180.f;
        const float cs = std::cos(r), sn = std::sin(r);
        // At 90 degrees this is about {0, 1, -1, 0}, which turns (1, 0) into (0, 1).
        return {cs, sn, -sn, cs, 0, 0};
    }
};

// Not a number gives 0: a NaN passed through the comparisons and out of the range.
inline float Clamp01(float v) {
    return v > 1.f ? 1.f : (v >= 0.f ? v : 0.f);
}
inline float Lerp(float a, float b, float t) {
    // t = 1.5 between 10 and 20 gives 20 here and 25 from LerpUnclamped.
    return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}

}  // namespace engine
