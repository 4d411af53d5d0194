/*
 * A pair of floats with the arithmetic used for positions and offsets. The operators return new
 * vectors, while the compound assignments and normalize change the object itself. Lengths and
 * distances all rest on lengthSquared, and only length takes a square root.
 */
#pragma once

#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float xx, float yy) : x(xx), y(yy) {}

    static constexpr Vec2 zero() { return Vec2(0.0f, 0.0f); }

    constexpr Vec2 operator+(const Vec2& o) const { return Vec2(x + o.x, y + o.y); }
    constexpr Vec2 operator-(const Vec2& o) const { return Vec2(x - o.x, y - o.y); }
    constexpr Vec2 operator-() const { return Vec2(-x, -y); }
    constexpr Vec2 operator*(float s) const { return Vec2(x * s, y * s); }
    // Nothing guards against a zero divisor here; getNormalized does its own check before
    // dividing.
    constexpr Vec2 operator/(float s) const { return Vec2(x / s, y / s); }
    Vec2& operator+=(const Vec2& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(const Vec2& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Exact comparison without a tolerance, so results that differ by rounding are unequal.
    constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Vec2& o) const { return !(*this == o); }

    constexpr float dot(const Vec2& o) const { return x * o.x + y * o.y; }
    constexpr float lengthSquared() const { return x * x + y * y; }
    float length() const { return std::sqrt(lengthSquared()); }
    float distance(const Vec2& o) const { return (*this - o).length(); }
    // Compare this with a squared radius to avoid the square root.
    constexpr float distanceSquared(const Vec2& o) const { return (*this - o).lengthSquared(); }
    // The zero vector stays zero instead of turning into NaNs.
    Vec2 getNormalized() const {
        // For (3, 4) the length is 5 and the result is (0.6, 0.8).
        float len = length();
        return len > 0.0f ? Vec2(x / len, y / len) : Vec2();
    }
    void normalize() { *this = getNormalized(); }
};

constexpr Vec2 operator*(float s, const Vec2& v) {
    return v * s;
}

}  // namespace engine
