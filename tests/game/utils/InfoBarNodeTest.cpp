/*
 * Checks the bar that shows a name and the share of life left above a tank. Setting the life
 * resizes the fill inside its pad, setting a new maximum also refills the life, and the camp
 * colour goes to both fill and name. A separate stage mode swaps the player's bar for a marker and
 * hides the other bars altogether.
 */
#include <gtest/gtest.h>

#include "engine/2d/Label.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "game/content/ResourceFiles.h"
#include "utils/InfoBarNode.h"

using namespace engine;

namespace {

class InfoBarNodeTest : public GameResources {
protected:
    // The EXPECT records a failed creation but does not stop the test, so callers assert on the
    // result again before using it.
    InfoBarNode* bar(const std::string& name = "Kestrel", int maxLife = 40) {
        InfoBarNode* node = InfoBarNode::create(name, maxLife);
        EXPECT_NE(node, nullptr);
        return node;
    }
};

}  // namespace

TEST_F(InfoBarNodeTest, ShowsTheNameAboveAFullBar) {
    InfoBarNode* node = bar();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getLife(), 40);
    EXPECT_EQ(node->getMaxLife(), 40);
    EXPECT_EQ(node->getNameLabel()->getString(), "Kestrel");
    EXPECT_EQ(node->getNameLabel()->getPosition(), Vec2(0, 100));
    EXPECT_EQ(node->getNameLabel()->getColor(), Color3B::red());
    EXPECT_TRUE(node->getNameLabel()->isShadowEnabled());
    EXPECT_EQ(node->getBarPad()->getPosition(), Vec2(0, 60));
    // The fill sits centred in the pad: 4 + 100 + 4 = 108 across and 3 + 16 + 3 = 22 up.
    EXPECT_EQ(node->getBarPad()->getContentSize(), Size(108, 22));
    EXPECT_EQ(node->getBarFill()->getParent(), node->getBarPad());
    // Anchored at its lower left corner, the fill keeps its left edge when its width shrinks.
    EXPECT_EQ(node->getBarFill()->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(node->getBarFill()->getPosition(), Vec2(4, 3));
    EXPECT_EQ(node->getBarFill()->getContentSize(), Size(100, 16));
}

TEST_F(InfoBarNodeTest, TheFillFollowsTheShareOfLifeLeft) {
    InfoBarNode* node = bar("", 40);
    ASSERT_NE(node, nullptr);
    // Lives outside 0 .. max can reach the bar from a hard hit; they pin to the ends.
    const struct {
        int life;
        float width;
    } cases[] = {{40, 100}, {30, 75}, {1, 2.5f}, {0, 0}, {-12, 0}, {55, 100}};
    for (const auto& c : cases) {
        node->setLife(c.life);
        // Only the drawn width is pinned; the life is reported as it was set, even at -12 or 55.
        EXPECT_EQ(node->getLife(), c.life);
        EXPECT_FLOAT_EQ(node->getBarFill()->getContentSize().width, c.width) << c.life;
        EXPECT_FLOAT_EQ(node->getBarFill()->getContentSize().height, 16) << c.life;
    }
}

TEST_F(InfoBarNodeTest, ANewMaximumFillsTheBarAgain) {
    InfoBarNode* node = bar("", 40);
    ASSERT_NE(node, nullptr);
    node->setLife(10);
    // The life jumps from 10 to 90 with the maximum, so a caller that wants another life must set
    // it afterwards.
    node->setMaxLife(90);
    EXPECT_EQ(node->getLife(), 90);
    EXPECT_EQ(node->getMaxLife(), 90);
    EXPECT_FLOAT_EQ(node->getBarFill()->getContentSize().width, 100);
    node->setLife(45);
    EXPECT_FLOAT_EQ(node->getBarFill()->getContentSize().width, 50);
    // A maximum of 0 must give an empty bar, not a division by zero.
    node->setMaxLife(0);  // nothing to show a share of
    EXPECT_FLOAT_EQ(node->getBarFill()->getContentSize().width, 0);
}

TEST_F(InfoBarNodeTest, CampColourAndNameReachTheirParts) {
    InfoBarNode* node = bar();
    ASSERT_NE(node, nullptr);
    node->setCampColor(Color3B::white());
    EXPECT_EQ(node->getBarFill()->getColor(), Color3B::white());
    EXPECT_EQ(node->getNameLabel()->getColor(), Color3B::white());
    node->setName("Juno");
    EXPECT_EQ(node->getName(), "Juno");
    EXPECT_EQ(node->getNameLabel()->getString(), "Juno");
}

TEST_F(InfoBarNodeTest, InAStageOnlyThePlayerIsMarked) {
    InfoBarNode* player = bar();
    InfoBarNode* enemy = bar();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(enemy, nullptr);
    player->initLevelMode(true);
    enemy->initLevelMode(false);

    EXPECT_TRUE(player->isVisible());
    EXPECT_FALSE(player->getBarPad()->isVisible());
    EXPECT_TRUE(player->getNameLabel()->isVisible());
    Sprite* marker = nullptr;
    // The marker is found by its type among the children; if several are sprites, the last one is
    // checked.
    for (Node* child : player->getChildren()) {
        if (auto* sprite = dynamic_cast<Sprite*>(child)) {
            marker = sprite;
        }
    }
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->isFrameDisplayed(
        SpriteFrameCache::getInstance()->getSpriteFrameByName("own_tank_tip.png")));
    EXPECT_EQ(marker->getRotation(), 180);
    EXPECT_EQ(marker->getPosition(), player->getBarPad()->getPosition());

    // Here the whole node is hidden, whereas the player's node stays visible and loses only its
    // pad.
    EXPECT_FALSE(enemy->isVisible());
}
