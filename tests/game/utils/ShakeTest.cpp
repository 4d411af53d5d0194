/*
 * Runs short shakes on a node and checks that it moves, stays within the given strength on each
 * axis and ends on time. The shake takes its middle from where the node stands when it starts, and
 * does not put it back there at the end.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/Node.h"
#include "support/EngineTest.h"
#include "utils/Shake.h"

using namespace engine;

namespace {

class ShakeTest : public EngineTest {
protected:
    Node* target = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        target = Node::create();
        target->setPosition(300, 200);
        scene->addChild(target);
    }

    // Steps the frames of one 0.1 s shake and checks every step stays within reach of `from`.
    void expectShakesAround(Vec2 from, float reachX, float reachY) {
        bool moved = false;
        // 0.1 s is six frames of 1/60 s; the seventh makes sure the action has finished.
        for (int frame = 0; frame < 7; ++frame) {
            step(1);
            const Vec2 at = target->getPosition();
            EXPECT_LE(std::fabs(at.x - from.x), reachX) << "frame " << frame;
            EXPECT_LE(std::fabs(at.y - from.y), reachY) << "frame " << frame;
            moved = moved || at != from;
        }
        // Without this, a node that stood still would pass the range checks.
        EXPECT_TRUE(moved);
        EXPECT_EQ(target->getNumberOfRunningActions(), 0u);
    }
};

}  // namespace

TEST_F(ShakeTest, EndsWithinItsStrengthOfWhereItStarted) {
    target->runAction(Shake::create(0.1f, 4));
    expectShakesAround(Vec2(300, 200), 4, 4);
}

TEST_F(ShakeTest, AShakeStartedAfterAResetShakesAroundTheResetPlace) {
    target->runAction(Shake::create(0.1f, 4));
    step(7);
    // The node must have ended off its start, or the reset below would prove little.
    ASSERT_NE(target->getPosition(), Vec2(300, 200));
    target->setPosition(0, 0);
    target->runAction(Shake::create(0.1f, 4));
    expectShakesAround(Vec2(0, 0), 4, 4);
}

TEST_F(ShakeTest, StrengthsApplyPerAxisAndSurviveCloneAndReverse) {
    Shake* sideways = Shake::create(0.1f, 6, 0);
    Shake* copy = sideways->clone();
    Shake* reversed = sideways->reverse();
    EXPECT_FLOAT_EQ(copy->getDuration(), 0.1f);
    EXPECT_FLOAT_EQ(reversed->getDuration(), 0.1f);
    // Keeps the reversed action alive during the copy's seven frames, until the node runs it.
    reversed->retain();
    target->runAction(copy);
    expectShakesAround(Vec2(300, 200), 6, 0);
    target->runAction(reversed);
    reversed->release();
    // The position is read before any step, so it is where the first shake left the node.
    expectShakesAround(target->getPosition(), 6, 0);
}
