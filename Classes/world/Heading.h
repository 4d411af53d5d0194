#pragma once

#include <cmath>

#include "engine/base/Vec2.h"

// The unit vector a picture rotated by `degrees` points along (0 up, 90 right, clockwise).
// Tanks only ever face the four axes, so quarter turns are given exactly: a rounding crumb
// across the direction of flight would read as a step into the wall beside a bullet.
inline engine::Vec2 headingOf(float degrees) {
    const double turns = static_cast<double>(degrees) / 90.0;
    if (turns == std::floor(turns)) {
        switch (((static_cast<long long>(turns) % 4) + 4) % 4) {
            case 0:
                return {0.0f, 1.0f};
            case 1:
                return {1.0f, 0.0f};
            case 2:
                return {0.0f, -1.0f};
            default:
                return {-1.0f, 0.0f};
        }
    }
    const double radians = static_cast<double>(degrees) * M_PI / 180.0;
    return {static_cast<float>(std::sin(radians)), static_cast<float>(std::cos(radians))};
}
