/*
 * Runs the ready-made actions on a plain node and checks its place, size and visibility after set
 * stretches of time. The fixture hangs one node in the test scene; each case starts an action on
 * it, steps frames of 1/60 s and looks at the moments around which a wait, a hop or a fade should
 * end.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/action/IntervalActions.h"
#include "engine/scene/Node.h"
#include "support/EngineTest.h"
#include "utils/ActionUtil.h"

using namespace engine;

namespace {

class ActionUtilTest : public EngineTest {
protected:
    Node* node = nullptr;

    void SetUp() override {
        // The base has to set up first, as it provides the scene the node is added to.
        EngineTest::SetUp();
        node = Node::create();
        scene->addChild(node);
    }

    // Frames of 1/60 s covering `seconds`, rounded to the nearest frame.
    static void stepSeconds(float seconds) { step(static_cast<int>(std::lround(seconds * 60))); }
};

}  // namespace

TEST_F(ActionUtilTest, ScaleInWaitsThenGrowsToFullSize) {
    node->setScale(0);
    node->runAction(ActionUtil::actionScaleIn(0.2f, 0.3f));
    stepSeconds(0.2f);
    // 0.2 s are 12 frames, all of them spent waiting.
    EXPECT_NEAR(node->getScale(), 0.0f, 1e-4f);
    stepSeconds(0.15f);
    EXPECT_GT(node->getScale(), 0.5f);
    stepSeconds(0.15f);
    EXPECT_FLOAT_EQ(node->getScale(), 1.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionUtilTest, ScaleInAndMoveEndsAtTheTargetAndScale) {
    node->setPosition(10, 10);
    node->setScale(0.2f);
    node->runAction(ActionUtil::actionScaleInAndMove(Vec2(70, -50), 1.5f, 0, 0.3f));
    step(1);
    EXPECT_NE(node->getPosition(), Vec2(10, 10));  // no wait without a delay
    stepSeconds(0.3f);
    EXPECT_EQ(node->getPosition(), Vec2(70, -50));
    EXPECT_FLOAT_EQ(node->getScale(), 1.5f);
}

TEST_F(ActionUtilTest, TheScreenShakeIsShortUnlessRepeated) {
    node->setPosition(100, 100);
    node->runAction(ActionUtil::actionShake(0.3f, false));
    stepSeconds(0.1f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // 4√2 is the length of an offset of 4 on both axes, the furthest the ended shake may leave the
    // node from its start.
    EXPECT_LE(node->getPosition().distance(Vec2(100, 100)), 4 * std::sqrt(2.0f));

    node->runAction(ActionUtil::actionShake(0, true));
    stepSeconds(1.0f);
    const Vec2 later = node->getPosition();
    step(1);
    EXPECT_NE(node->getPosition(), later);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionUtilTest, ATipFadesInHopsAndHidesAfterItsTime) {
    node->setPosition(50, 80);
    node->setVisible(false);
    // This slide is still running when the tip starts. The tip has to stop it, or x would drift
    // away from 50.
    node->runAction(MoveBy::create(5, Vec2(500, 0)));
    ActionUtil::runActionTip(node, 2.0f, false);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getOpacity(), 0);
    step(3);
    EXPECT_GT(node->getPositionY(), 80);  // hopping, and no longer moving sideways
    EXPECT_EQ(node->getPositionX(), 50);
    stepSeconds(0.3f);
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_EQ(node->getPosition(), Vec2(50, 80));
    // 3 + 18 + 96 = 117 frames, or 1.95 s, is just short of the tip's 2 s; the six frames after
    // the next check pass that mark.
    stepSeconds(1.6f);
    EXPECT_TRUE(node->isVisible());
    stepSeconds(0.1f);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getParent(), scene);
}

TEST_F(ActionUtilTest, ATipCanRemoveItsNode) {
    ActionUtil::runActionTip(node, 0.5f, true);
    stepSeconds(0.5f);
    // The node may no longer exist, so the scene is asked and not the node.
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // A null node must be let through without a crash.
    ActionUtil::runActionTip(nullptr, 1.0f, true);
}
