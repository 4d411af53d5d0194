/*
 * Builds, combines and inverts 2-D affine maps. The factories start from the identity and set only
 * the fields they need, and longer chains are made by multiplying, with the right-hand map applied
 * first.
 */
#include "engine/base/AffineTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

AffineTransform AffineTransform::translation(float x, float y) {
    AffineTransform t;
    t.tx = x;
    t.ty = y;
    return t;
}

AffineTransform AffineTransform::scaling(float sx, float sy) {
    AffineTransform t;
    t.a = sx;
    t.d = sy;
    return t;
}

AffineTransform AffineTransform::rotationClockwise(float degrees) {
    // The matrix below turns anticlockwise where y points up, so the angle is negated: 90 degrees
    // takes (1, 0) to (0, -1).
    double radians = -static_cast<double>(degrees) * M_PI / 180.0;
    auto cosine = static_cast<float>(std::cos(radians));
    auto sine = static_cast<float>(std::sin(radians));
    AffineTransform t;
    t.a = cosine;
    t.b = sine;
    t.c = -sine;
    t.d = cosine;
    return t;
}

Rect AffineTransform::apply(const Rect& r) const {
    // All four corners are needed, since after a rotation or a negative scale any of them can be
    // the extreme one.
    Vec2 corners[4] = {apply(Vec2(r.getMinX(), r.getMinY())), apply(Vec2(r.getMaxX(), r.getMinY())),
                       apply(Vec2(r.getMinX(), r.getMaxY())),
                       apply(Vec2(r.getMaxX(), r.getMaxY()))};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

AffineTransform AffineTransform::operator*(const AffineTransform& first) const {
    AffineTransform t;
    t.a = a * first.a + c * first.b;
    t.b = b * first.a + d * first.b;
    t.c = a * first.c + c * first.d;
    t.d = b * first.c + d * first.d;
    // The first map's offset passes through this map's linear part before this map's own offset is
    // added.
    t.tx = a * first.tx + c * first.ty + tx;
    t.ty = b * first.tx + d * first.ty + ty;
    return t;
}

AffineTransform AffineTransform::inverse() const {
    float det = a * d - b * c;
    if (det == 0.0f) {
        return identity();
    }
    AffineTransform t;
    t.a = d / det;
    t.b = -b / det;
    t.c = -c / det;
    t.d = a / det;
    // The offset is undone through the inverted linear part: scaling by 2 with tx = 10 has det 4
    // and gives -20 / 4 = -5.
    t.tx = (c * ty - d * tx) / det;
    t.ty = (b * tx - a * ty) / det;
    return t;
}

}  // namespace engine
