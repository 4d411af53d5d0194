/*
 * Checks the rectangle tests and the affine transforms with small numbers that can be worked out
 * by hand. The rectangle cases sit on an edge or just past it, since touching counts as a hit. The
 * transform cases fix the direction of rotation and the order in which combined transforms apply.
 */
#include <gtest/gtest.h>

#include "engine/base/AffineTransform.h"
#include "engine/base/Rect.h"

using engine::AffineTransform;
using engine::Rect;
using engine::Vec2;

namespace {

// Rotations go through sine and cosine and leave tiny rounding errors, so exact equality would be
// too strict.
void expectNear(const Vec2& actual, const Vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

TEST(RectTest, ContainsPointCountsEdgesAsInside) {
    // Origin and size, not two corners: this covers x from 10 to 40 and y from 20 to 60.
    Rect r(10, 20, 30, 40);
    struct Case {
        Vec2 point;
        bool inside;
    } cases[] = {{{10, 20}, true},    {{40, 60}, true},     {{25, 40}, true},
                 {{9.9f, 30}, false}, {{40.1f, 30}, false}, {{20, 60.1f}, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(r.containsPoint(c.point), c.inside) << c.point.x << "," << c.point.y;
    }
}

TEST(RectTest, IntersectsRectIncludingSharedEdges) {
    Rect r(0, 0, 10, 10);
    EXPECT_TRUE(r.intersectsRect(Rect(5, 5, 10, 10)));
    EXPECT_TRUE(r.intersectsRect(Rect(10, 0, 5, 5)));
    EXPECT_TRUE(r.intersectsRect(Rect(2, 2, 1, 1)));
    EXPECT_FALSE(r.intersectsRect(Rect(10.5f, 0, 5, 5)));
    // This one spans y from -6 to -1, which leaves a gap of 1 below the rectangle.
    EXPECT_FALSE(r.intersectsRect(Rect(0, -6, 5, 5)));
}

TEST(RectTest, IntersectsCircleMeasuresToTheNearestPoint) {
    Rect r(0, 0, 10, 10);
    EXPECT_TRUE(r.intersectsCircle(Vec2(5, 5), 1));   // inside
    EXPECT_TRUE(r.intersectsCircle(Vec2(13, 5), 3));  // touches the right edge
    EXPECT_FALSE(r.intersectsCircle(Vec2(13, 5), 2.9f));
    // Near a corner the distance is diagonal: (13, 14) is 5 from (10, 10).
    EXPECT_TRUE(r.intersectsCircle(Vec2(13, 14), 5));
    // Each axis alone is within reach, 3 and 4 against 4.9, so a check per axis would wrongly
    // report a hit.
    EXPECT_FALSE(r.intersectsCircle(Vec2(13, 14), 4.9f));
}

TEST(AffineTransformTest, ClockwiseRotationTurnsUpToRight) {
    expectNear(AffineTransform::rotationClockwise(90).apply(Vec2(0, 1)), Vec2(1, 0));
    expectNear(AffineTransform::rotationClockwise(180).apply(Vec2(0, 1)), Vec2(0, -1));
    expectNear(AffineTransform::rotationClockwise(-90).apply(Vec2(0, 1)), Vec2(-1, 0));
}

TEST(AffineTransformTest, CompositionAppliesTheRightOperandFirstAndInverseUndoesIt) {
    AffineTransform t = AffineTransform::translation(100, 50) * AffineTransform::scaling(2, 3);
    // Scaling first gives (2, 3), and moving then gives (102, 53). The other order would give
    // (202, 153).
    expectNear(t.apply(Vec2(1, 1)), Vec2(102, 53));
    expectNear(t.inverse().apply(Vec2(102, 53)), Vec2(1, 1));
    // A rectangle maps to the upright box around its turned corners, so a quarter turn swaps width
    // and height.
    Rect box = AffineTransform::rotationClockwise(90).apply(Rect(0, 0, 10, 20));
    EXPECT_NEAR(box.size.width, 20, 1e-4f);
    EXPECT_NEAR(box.size.height, 10, 1e-4f);
}

}  // namespace
