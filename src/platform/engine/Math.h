/*
 * Does component-wise float arithmetic on values passed by copy. Nothing is clamped, and ==
 * compares the floats exactly, so results of different calculations can differ by rounding.
 */
#pragma once
// Small value types shared by the engine layer: 2D/3D vectors and RGBA colours (0..1 floats).
#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend Vec2 operator*(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
    friend bool operator==(Vec2 a, Vec2 b) = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    Vec2 xy() const { return {x, y}; }
    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    // Component-wise product: how a parent's scale applies to a child's offset.
    friend Vec3 operator*(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    friend bool operator==(Vec3 a, Vec3 b) = default;
};

inline Vec3 toVec3(Vec2 v, float z = 0) {
    return {v.x, v.y, z};
}

// Undoes the component-wise product. An axis with a zero divisor gives 0 instead of infinity or
// NaN: (6, 8, 5) by (2, 4, 0) is (3, 2, 0).
inline Vec3 divide(Vec3 a, Vec3 b) {
    auto safe = [](float n, float d) { return d == 0 ? 0.0f : n / d; };
    return {safe(a.x, b.x), safe(a.y, b.y), safe(a.z, b.z)};
}

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(Color x, Color y) = default;
    Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Alpha is multiplied too: two colours at alpha 0.5 give 0.25.
    friend Color operator*(Color x, Color y) {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
    // From 0xRRGGBB, as designers write colours.
    static constexpr Color hex(unsigned rgb, float alpha = 1) {
        // Each byte is shifted down, masked and scaled: 0xFF8000 gives r = 1, g = 128 / 255 (about
        // 0.502) and b = 0.
        return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f,
                alpha};
    }
};

// Values of t outside 0..1 extrapolate: lerp(10, 20, 1.5) is 25.
inline float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

}  // namespace engine
