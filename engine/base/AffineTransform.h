#pragma once

#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"

namespace engine {

// A 2-D affine map: (x, y) -> (a x + c y + tx, b x + d y + ty).
struct AffineTransform {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f;
    float tx = 0.0f, ty = 0.0f;

    static constexpr AffineTransform identity() { return AffineTransform(); }
    static AffineTransform translation(float x, float y);
    static AffineTransform scaling(float sx, float sy);
    // Clockwise degrees, as the scene graph measures rotation.
    static AffineTransform rotationClockwise(float degrees);

    Vec2 apply(const Vec2& p) const { return Vec2(a * p.x + c * p.y + tx, b * p.x + d * p.y + ty); }
    Vec2 applyToVector(const Vec2& v) const { return Vec2(a * v.x + c * v.y, b * v.x + d * v.y); }
    // The axis-aligned box around the transformed rectangle.
    Rect apply(const Rect& r) const;

    // this after `first`: (this * first)(p) == this(first(p)).
    AffineTransform operator*(const AffineTransform& first) const;
    // The identity for a singular map, which has no inverse.
    AffineTransform inverse() const;

    bool operator==(const AffineTransform& o) const {
        return a == o.a && b == o.b && c == o.c && d == o.d && tx == o.tx && ty == o.ty;
    }
};

}  // namespace engine
