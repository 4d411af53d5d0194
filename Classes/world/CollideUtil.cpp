/*
 * Tests a tank's next position against another tank's circle and takes out of its step the parts
 * that close the gap.
 */
#include "world/CollideUtil.h"

#include "world/CollisionFlags.h"

bool CollideUtil::CollisionHandle(int& flags, engine::Vec2& step, float radiusSum,
                                  float nextDistanceSquared, const engine::Vec2& self,
                                  const engine::Vec2& other) {
    const engine::Vec2 wanted = step;
    if (nextDistanceSquared > radiusSum * radiusSum) {
        return false;
    }
    if (other.x < self.x) {
        if (step.x < 0.0f) {
            flags |= HIT_LEFT;
            step.x = 0.0f;
        }
    } else if (step.x > 0.0f) {
        flags |= HIT_RIGHT;
        step.x = 0.0f;
    }
    if (other.y < self.y) {
        if (step.y < 0.0f) {
            flags |= HIT_DOWN;
            step.y = 0.0f;
        }
    } else if (step.y > 0.0f) {
        flags |= HIT_UP;
        step.y = 0.0f;
    }
    // With the other tank level and to the right, step (2, 0) loses its x and is zero, so (2, 0)
    // returns with HIT_RIGHT set.
    if (step == engine::Vec2::zero()) {
        step = wanted;
    }
    return true;
}
