/*
 * Checks the banner that announces a kill, with the killer's name left of a title and the victim's
 * right of it. It starts hidden; showing a kill fills in both names, picks the title from the
 * streak and makes it visible. Names of differing widths must stay within the pad without leaving
 * the title's side.
 */
#include <gtest/gtest.h>

#include "engine/2d/Label.h"
#include "game/content/ResourceFiles.h"
#include "utils/KillTipBarNode.h"

using namespace engine;

namespace {
class KillTipBarNodeTest : public GameResources {};
}  // namespace

TEST_F(KillTipBarNodeTest, StartsHiddenWithTheNamesEitherSideOfTheTitle) {
    KillTipBarNode* banner = KillTipBarNode::create();
    ASSERT_NE(banner, nullptr);
    EXPECT_FALSE(banner->isVisible());
    EXPECT_EQ(banner->getTitleLabel()->getString(), "First Blood!!!");
    EXPECT_EQ(banner->getTitleLabel()->getFontFile(), "fonts/red.ttf");
    // Each name starts 30 beyond the title's edge, measured from the banner's centre.
    const float offset = banner->getTitleLabel()->getContentSize().width / 2 + 30;
    // Holds only if the title is wider than 60; a title measured as empty would give an offset of
    // 30.
    EXPECT_GT(offset, 60);
    // Anchored at its right edge, the killer's name grows away from the title to the left; the
    // victim's mirrors it.
    EXPECT_EQ(banner->getKillerLabel()->getAnchorPoint(), Vec2(1, 0.5f));
    EXPECT_EQ(banner->getKillerLabel()->getPosition(), Vec2(-offset, 0));
    EXPECT_EQ(banner->getVictimLabel()->getAnchorPoint(), Vec2(0, 0.5f));
    EXPECT_EQ(banner->getVictimLabel()->getPosition(), Vec2(offset, 0));
    EXPECT_EQ(banner->getKillerLabel()->getColor(), Color3B(230, 230, 230));
}

TEST_F(KillTipBarNodeTest, TheTitleNamesTheStreakAndLongStreaksStayLegendary) {
    KillTipBarNode* banner = KillTipBarNode::create();
    ASSERT_NE(banner, nullptr);
    const struct {
        int combo;
        const char* title;
    } cases[] = {{0, "First Blood!!!"}, {1, "Destroyed!!!"},   {2, "Double kill!!!"},
                 {5, "Penta kill!!!"},  {7, "God like!!!"},    {8, "Legendary!!!"},
                 {12, "Legendary!!!"},  {-3, "First Blood!!!"}};
    for (const auto& c : cases) {
        // Hidden again before each case, so that every call has to show the banner itself.
        banner->setVisible(false);
        banner->showInfo(KillTipInfo{"IronFox", "Marlow", c.combo});
        EXPECT_TRUE(banner->isVisible());
        EXPECT_EQ(banner->getTitleLabel()->getString(), c.title) << c.combo;
    }
    EXPECT_EQ(banner->getKillerLabel()->getString(), "IronFox");
    EXPECT_EQ(banner->getVictimLabel()->getString(), "Marlow");
}

TEST_F(KillTipBarNodeTest, NamesStayInsideThePadAndShortOnesKeepTheirSize) {
    KillTipBarNode* banner = KillTipBarNode::create();
    ASSERT_NE(banner, nullptr);
    // The pad is 800 wide about the banner's centre.
    const float padHalf = 400;
    const struct {
        const char* killer;
        const char* victim;
    } cases[] = {
        {"ThunderOtter", "ThunderViper"},  // the widest of the shipped bot names
        {"WWWWWWWW", "MMMMMMMM"},          // a player's name of the eight widest letters
        {"Juno", "Pim"},
    };
    for (const auto& c : cases) {
        banner->showInfo(KillTipInfo{c.killer, c.victim, 1});
        const Label* killer = banner->getKillerLabel();
        const Label* victim = banner->getVictimLabel();
        // The bounding box includes the label's scale, so this measures the name as drawn, not its
        // unscaled text.
        EXPECT_GE(killer->getBoundingBox().getMinX(), -padHalf) << c.killer;
        EXPECT_LE(victim->getBoundingBox().getMaxX(), padHalf) << c.victim;
        // Both sides end where they did: at the title's side.
        EXPECT_FLOAT_EQ(killer->getBoundingBox().getMaxX(), killer->getPositionX()) << c.killer;
        EXPECT_FLOAT_EQ(victim->getBoundingBox().getMinX(), victim->getPositionX()) << c.victim;
    }
    // The short names come last in the table, so a scale left over from the wide names before them
    // would show here.
    EXPECT_EQ(banner->getKillerLabel()->getScale(), 1.0f) << "a short name is not shrunk";
    EXPECT_EQ(banner->getVictimLabel()->getScale(), 1.0f);
}
