/*
 * Circle overlap and bounding-box union for Rect, both worked out from its edge values.
 */
#include "engine/base/Rect.h"

#include <algorithm>

namespace engine {

bool Rect::intersectsCircle(const Vec2& center, float radius) const {
    // The rectangle's point nearest the centre; std::clamp needs min <= max, so width and height
    // must not be negative.
    Vec2 nearest(std::clamp(center.x, getMinX(), getMaxX()),
                 std::clamp(center.y, getMinY(), getMaxY()));
    return center.distanceSquared(nearest) <= radius * radius;
}

Rect Rect::unionWithRect(const Rect& r) const {
    float minX = std::min(getMinX(), r.getMinX());
    float minY = std::min(getMinY(), r.getMinY());
    float maxX = std::max(getMaxX(), r.getMaxX());
    float maxY = std::max(getMaxY(), r.getMaxY());
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace engine
