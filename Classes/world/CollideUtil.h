#pragma once

#include "engine/base/Vec2.h"

// Contact between two tanks, as circles.
class CollideUtil {
public:
    // When the moving tank's next position (`nextDistanceSquared` away from the other tank)
    // lies within `radiusSum` of it, stops the step's components that point towards the other
    // tank and records them in `flags` (HIT_*). A step left with nothing to move is given back
    // whole, flags kept, so contact alone never pins a tank in place. True on contact.
    static bool CollisionHandle(int& flags, engine::Vec2& step, float radiusSum,
                                float nextDistanceSquared, const engine::Vec2& self,
                                const engine::Vec2& other);
};
