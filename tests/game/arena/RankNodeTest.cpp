/*
 * Checks the ranking panel against participants registered with the real UserManager, with no
 * drawing needed. A test joins users whose scores follow from their index, calls updateUI with the
 * uid of the one to highlight, then reads the rows' child nodes back by tag. The panel copies the
 * standings only when updateUI runs, so a change in the registry has to be followed by another
 * call before the rows are read.
 */
#include <gtest/gtest.h>

#include <string>

#include "arena/RankNode.h"
#include "arena/UserManager.h"
#include "engine/2d/Label.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"
#include "game/FakeBattleScene.h"
#include "game/FreshSettings.h"
#include "game/content/ResourceFiles.h"
#include "world/MovingObject.h"

using namespace engine;

namespace {

// A MovingObject with nothing added but a factory, enough for createUser to have a tank to tie
// each participant to.
class Body : public MovingObject {
public:
    static Body* create() { return engine::autoreleased(new Body(), true); }
};

class RankNodeTest : public GameResources {
protected:
    // Participants in registry order, named after their place, with `kills`/`deaths` of i, 2i.
    std::vector<User*> join(int count) {
        std::vector<User*> users;
        for (int i = 0; i < count; ++i) {
            Body* tank = Body::create();
            // The body comes back autoreleased, so the fixture's list holds it for as long as the
            // test runs.
            tanks.pushBack(tank);
            User* user = UserManager::getInstance()->createUser(tank, false);
            // ASSERT cannot be used in a function that returns a value. A failed creation is
            // skipped instead, and the callers' check of the size catches the short list.
            EXPECT_NE(user, nullptr);
            if (user != nullptr) {
                user->setName("P" + std::to_string(i));
                // Kills minus deaths comes to -i, so P0 stands at 0 and P3 at -3: the order of
                // joining is also the order from best to worst.
                user->setKills(i);
                user->setDeaths(2 * i);
                users.push_back(user);
            }
        }
        return users;
    }

    // A missing child or one that is no Label gives "(none)", so a wrong tag shows up as a failed
    // comparison and not as a crash.
    static std::string cell(Node* row, int tag) {
        auto* label = dynamic_cast<Label*>(row->getChildByTag(tag));
        return label ? label->getString() : "(none)";
    }
    // A row without a highlight node counts the same as one whose highlight is hidden.
    static bool highlighted(Node* row) {
        Node* highlight = row->getChildByTag(RankNode::kHighlightTag);
        return highlight != nullptr && highlight->isVisible();
    }

    // The player's row is told by the name in the save: a store of this test's own.
    FreshSettings settings;
    Vector<Body*> tanks;
};

}  // namespace

TEST_F(RankNodeTest, TenEmptyRowsOnTheBoard) {
    RankNode* panel = RankNode::create();
    ASSERT_NE(panel, nullptr);
    const Size board = SpriteFrameCache::getInstance()
                           ->getSpriteFrameByName("ui_gaming_rank.png")
                           ->getOriginalSize();
    EXPECT_EQ(panel->getContentSize(), board);
    ASSERT_EQ(panel->getRows().size(), 10u);
    const Color3B colours[] = {{251, 251, 64}, {202, 205, 198}, {237, 154, 41}, {255, 255, 255}};
    for (int i = 0; i < 10; ++i) {
        Node* row = panel->getRows()[i];
        // Rows go down in steps of 45: the first is 90 below the board's top, the tenth 495.
        EXPECT_EQ(row->getPosition(), Vec2(20, board.height - 90 - 45 * i));
        EXPECT_EQ(cell(row, RankNode::kNameTag), "--");
        EXPECT_EQ(cell(row, RankNode::kScoreTag), "--");
        EXPECT_FALSE(highlighted(row));
        // The first three places have colours of their own; min(i, 3) gives the fourth colour to
        // all the rest.
        EXPECT_EQ(row->getChildByTag(RankNode::kNameTag)->getColor(), colours[std::min(i, 3)]);
        EXPECT_EQ(row->getChildByTag(RankNode::kScoreTag)->getColor(), colours[std::min(i, 3)]);
    }
    Node* highlight = panel->getRows()[0]->getChildByTag(RankNode::kHighlightTag);
    EXPECT_FLOAT_EQ(highlight->getBoundingBox().size.width, board.width);
    // The highlight is placed relative to its row, which starts at x 20. Taking 20 off puts it at
    // the middle of the board.
    EXPECT_FLOAT_EQ(highlight->getPositionX(), board.width / 2 - 20);
}

TEST_F(RankNodeTest, FourParticipantsFillFourRowsAndThePlayerIsHighlighted) {
    FakeBattleScene battle(MODE_ARENA_TIMED);
    RankNode* panel = RankNode::create();
    ASSERT_NE(panel, nullptr);
    std::vector<User*> users = join(4);
    ASSERT_EQ(users.size(), 4u);
    // The same panel is updated for each place in turn, so the highlight of the previous round
    // must also go out.
    for (int playerPlace : {0, 2, 3}) {
        panel->updateUI(users[playerPlace]->getUID());
        for (int i = 0; i < 10; ++i) {
            Node* row = panel->getRows()[i];
            if (i < 4) {
                EXPECT_EQ(cell(row, RankNode::kNameTag), "P" + std::to_string(i));
                EXPECT_EQ(cell(row, RankNode::kScoreTag),
                          std::to_string(i) + "/" + std::to_string(2 * i));
            } else {
                // A row emptied by updateUI reads " --" with a leading space, while one never
                // updated reads "--".
                EXPECT_EQ(cell(row, RankNode::kNameTag), " --") << i;
                EXPECT_EQ(cell(row, RankNode::kScoreTag), " --") << i;
            }
            EXPECT_EQ(highlighted(row), i == playerPlace) << "row " << i;
        }
    }
    // No player record: nobody is highlighted.
    panel->updateUI(0);
    for (Node* row : panel->getRows()) {
        EXPECT_FALSE(highlighted(row));
    }
}

TEST_F(RankNodeTest, APlayerBelowTheTopTenIsNotShown) {
    // A stage has no cap on participants, so twelve can be ranked.
    FakeBattleScene battle(MODE_LEVEL);
    RankNode* panel = RankNode::create();
    ASSERT_NE(panel, nullptr);
    std::vector<User*> users = join(12);
    ASSERT_EQ(users.size(), 12u);
    // P11 is twelfth, so the ten rows hold P0 to P9 and none is highlighted.
    panel->updateUI(users[11]->getUID());
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(cell(panel->getRows()[i], RankNode::kNameTag), "P" + std::to_string(i));
        EXPECT_FALSE(highlighted(panel->getRows()[i])) << i;
    }
    // Fewer participants after a removal clear the rows they leave.
    UserManager::getInstance()->removeUser(users[0]);
    // With P0 gone everyone moves up one: P1 takes the first row and P9 goes from index 9 to index
    // 8.
    panel->updateUI(users[9]->getUID());
    EXPECT_EQ(cell(panel->getRows()[0], RankNode::kNameTag), "P1");
    EXPECT_TRUE(highlighted(panel->getRows()[8]));
}
