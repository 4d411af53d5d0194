/*
 * Checks the rule for two round tanks meeting: whether they touch, which sides are flagged, and
 * what is left of the step. An axis is stopped only when the step goes towards the other tank on
 * it; if that would leave no movement at all, the whole step comes back unchanged.
 */
#include <gtest/gtest.h>

#include "world/CollideUtil.h"
#include "world/CollisionFlags.h"

using engine::Vec2;

// The moving tank stands at (100, 100); radii add up to 40.
TEST(CollideUtil, StopsTheStepTowardsTheOtherTankAndGivesBackAStepLeftWithNothing) {
    struct Case {
        const char* name;
        Vec2 other, step;
        // Handed in ready-made and compared with 40² = 1600, so 1600 touches and 1601 does not.
        // The positions serve only to tell which way the other tank lies.
        float nextDistanceSquared;
        bool contact;
        int flags;
        Vec2 after;
    };
    const Case cases[] = {
        {"apart", {150, 100}, {5, 0}, 1601, false, 0, {5, 0}},
        {"touching", {140, 100}, {5, 0}, 1600, true, HIT_RIGHT, {5, 0}},
        {"along x into it", {130, 100}, {5, 0}, 625, true, HIT_RIGHT, {5, 0}},
        {"along y into it", {100, 70}, {0, -5}, 625, true, HIT_DOWN, {0, -5}},
        {"diagonal into it", {120, 120}, {3, 3}, 578, true, HIT_RIGHT | HIT_UP, {3, 3}},
        {"sliding past", {130, 110}, {3, -3}, 680, true, HIT_RIGHT, {0, -3}},
        {"sliding past, left", {70, 90}, {-3, 3}, 800, true, HIT_LEFT, {0, 3}},
        {"moving away", {80, 80}, {3, 3}, 900, true, 0, {3, 3}},
        // Level on an axis counts as ahead on it.
        {"same x", {100, 130}, {2, 4}, 676, true, HIT_RIGHT | HIT_UP, {2, 4}},
    };
    for (const Case& c : cases) {
        int flags = 0;
        Vec2 step = c.step;
        EXPECT_EQ(CollideUtil::CollisionHandle(flags, step, 40, c.nextDistanceSquared,
                                               Vec2(100, 100), c.other),
                  c.contact)
            << c.name;
        EXPECT_EQ(flags, c.flags) << c.name;
        EXPECT_EQ(step, c.after) << c.name;
    }
}

// Both tanks share x 0, yet no sideways flag appears, because the step does not move along x.
TEST(CollideUtil, AddsToTheFlagsItIsGiven) {
    int flags = HIT_EDGE;
    Vec2 step(0, 5);
    EXPECT_TRUE(CollideUtil::CollisionHandle(flags, step, 40, 100, Vec2(0, 0), Vec2(0, 10)));
    EXPECT_EQ(flags, HIT_EDGE | HIT_UP);
}
