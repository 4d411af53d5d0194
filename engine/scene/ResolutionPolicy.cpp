/*
 * Maps between window pixels and design units with one uniform scale, centring the visible part.
 */
#include "engine/scene/ResolutionPolicy.h"

#include <algorithm>

namespace engine {

DesignResolution::DesignResolution(const Size& design, const Size& frame, ResolutionPolicy)
    : _design(design), _frame(frame) {
    // An empty size keeps the scale at 1, avoiding division by zero. Design 1920x1440 in a
    // 1920x1080 window takes max(1, 0.75) = 1, showing 1920x1080 from origin (0, 180).
    if (design.width > 0.0f && design.height > 0.0f && frame.width > 0.0f && frame.height > 0.0f) {
        _scale = std::max(frame.width / design.width, frame.height / design.height);
    }
}

Size DesignResolution::getVisibleSize() const {
    return Size(std::min(_design.width, _frame.width / _scale),
                std::min(_design.height, _frame.height / _scale));
}

Vec2 DesignResolution::getVisibleOrigin() const {
    Size visible = getVisibleSize();
    return Vec2((_design.width - visible.width) * 0.5f, (_design.height - visible.height) * 0.5f);
}

Vec2 DesignResolution::windowToDesign(const Vec2& windowPoint) const {
    Vec2 origin = getVisibleOrigin();
    return Vec2(origin.x + windowPoint.x / _scale,
                origin.y + (_frame.height - windowPoint.y) / _scale);
}

}  // namespace engine
