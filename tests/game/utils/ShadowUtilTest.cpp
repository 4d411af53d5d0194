#include <gtest/gtest.h>

#include "engine/2d/Sprite.h"
#include "engine/render/Texture2D.h"
#include "support/EngineTest.h"
#include "utils/ShadowUtil.h"

using namespace engine;

namespace {

// Headless: the ghost's picture stays empty, but it is placed, fades and goes all the same.
class ShadowUtilTest : public EngineTest {
protected:
    Node* tank(const Size& size) {
        Node* node = Node::create();
        node->setContentSize(size);
        node->setPosition(300, 200);
        node->setRotation(90);
        layer->addChild(node);
        return node;
    }

    void SetUp() override {
        EngineTest::SetUp();
        layer = Node::create();
        scene->addChild(layer);
    }

    Node* layer = nullptr;
};

}  // namespace

TEST_F(ShadowUtilTest, AGhostIsLeftAtTheNodeAndFadesAway) {
    Node* node = tank(Size(40.6f, 30));
    ShadowUtil::addGhost(node);
    ASSERT_EQ(layer->getChildrenCount(), 2u);
    auto* ghost = dynamic_cast<Sprite*>(layer->getChildren().at(1));
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(node->getPosition(), Vec2(300, 200));  // put back after drawing
    EXPECT_EQ(ghost->getPosition(), Vec2(300, 200));
    EXPECT_EQ(ghost->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_TRUE(ghost->isFlippedY());
    // Turned a quarter, the node's box is 30 wide and 40.6 high; whole pixels only.
    EXPECT_EQ(ghost->getContentSize(), Size(30, 40));

    step(24);
    EXPECT_NEAR(ghost->getOpacity(), 127, 2);
    step(25);
    EXPECT_EQ(layer->getChildrenCount(), 1u);
}

TEST_F(ShadowUtilTest, NothingIsLeftOfANodeUnderAPixelWideOrWithoutAParent) {
    ShadowUtil::addGhost(tank(Size(20, 0.5f)));  // turned, the box is half a pixel wide
    ShadowUtil::addGhost(tank(Size(0, 0)));
    EXPECT_EQ(layer->getChildrenCount(), 2u);
    Node* loose = Node::create();
    loose->setContentSize(Size(10, 10));
    ShadowUtil::addGhost(loose);
    ShadowUtil::addGhost(nullptr);
}
