#pragma once

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

namespace engine {

// How the design area maps onto a window of another shape.
enum class ResolutionPolicy {
    // Scaled uniformly to cover the whole window; what does not fit is cropped evenly.
    NO_BORDER,
};

// The mapping between window pixels and design units for one window size.
class DesignResolution {
public:
    DesignResolution() = default;
    DesignResolution(const Size& design, const Size& frame, ResolutionPolicy policy);

    const Size& getDesignSize() const { return _design; }
    const Size& getFrameSize() const { return _frame; }
    // Window pixels per design unit.
    float getScale() const { return _scale; }
    // The part of the design area that shows, in design units.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    // A window position (pixels, y down from the top-left) in design coordinates (y up).
    Vec2 windowToDesign(const Vec2& windowPoint) const;

private:
    Size _design{1920.0f, 1440.0f};
    Size _frame{1920.0f, 1440.0f};
    float _scale = 1.0f;
};

}  // namespace engine
