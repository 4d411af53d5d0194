/*
 * Builds a running timed battle, draws one frame of it in each window shape and judges the HUD in
 * that picture. The fixture prepares a battle in which ammunition, radar, ranking and a kill
 * banner all have something to show. The test then looks up single pixels through the nodes' own
 * coordinates, and afterwards compares the nodes' screen rectangles with the visible area and with
 * one another. Colours and rectangles belong to the same moment, because time does not advance
 * after the frame is taken.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "arena/BattleLayer.h"
#include "arena/BattleScene.h"
#include "arena/BulletListNode.h"
#include "arena/RankNode.h"
#include "arena/User.h"
#include "data/UserData.h"
#include "engine/2d/Label.h"
#include "engine/2d/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "game_render/ScreenTest.h"
#include "utils/Joystick.h"
#include "utils/KillTipBarNode.h"

using namespace engine;

namespace {

class HudDrawTest : public ScreenTest {
protected:
    // A battle three seconds in, with ammunition owned and picked up and a kill announced.
    BattleScene* battleUnderWay() {
        // Owned ammunition is stored before the battle is created. The picked-up rounds have to
        // wait, because they go to the player, who is reached through the battle's layer.
        UserData::getInstance()->setBulletCount(BULLET_BOOM, 4);
        UserData::getInstance()->setBulletCount(BULLET_LASER, 12);
        BattleScene* battle = BattleScene::create(MODE_ARENA_TIMED);
        show(battle, 3.0f);
        User* player = battle->getBattleLayer()->getPlayer();
        player->addTempBulletCount(BULLET_DOUBLE, 8);
        battle->updateBulletListInfo(BULLET_DOUBLE, false);
        // The test takes the first child of the kill tip bar as the banner, so a kill must have
        // been announced by then.
        battle->addKillTip({player->getName(), "IronFox", 1});
        return battle;
    }
};

// The point is local to the node, so one table serves every window shape wherever the layout puts
// the piece.
struct Sample {
    const char* what;
    Node* node;
    Vec2 local;  // from the node's bottom-left, in its own units
    uint32_t expected;
};

// Compares red, green and blue and ignores the lowest byte, alpha. A channel may be off by up to
// 24 either way: an expected red of 0xe5 (229) accepts 205 to 253. The channels become int first,
// because an unsigned difference would wrap below zero.
bool near(uint32_t actual, uint32_t expected) {
    for (int shift : {24, 16, 8}) {
        int a = static_cast<int>((actual >> shift) & 0xff);
        int e = static_cast<int>((expected >> shift) & 0xff);
        if (std::abs(a - e) > 24) {
            return false;
        }
    }
    return true;
}

TEST_P(HudDrawTest, EveryPieceShowsWhereItBelongsAndNoneCoversAnother) {
    BattleScene* battle = battleUnderWay();
    Image frame = advance(0.5f);
    save(frame, "hud");

    Node* radar = battle->getRadarPlayer()->getParent();
    Node* stickPad = battle->getJoystick()->getChildByTag(Joystick::kPadTag);
    Node* ammo0 = battle->getBulletList()->getChildByTag(BULLET_ORDINARY);
    Node* ammo3 = battle->getBulletList()->getChildByTag(BULLET_LASER);
    // Both ammunition samples use the local point (15, 15). Their expected colours lie 80 apart in
    // green and 167 in blue, far beyond the tolerance, so a wrong selection cannot pass.
    const Sample samples[] = {
        {"fire button", battle->getFireButton(), Vec2(115, 195), rgba(0xe5, 0x74, 0x6d)},
        {"fire button rim", battle->getFireButton(), Vec2(35, 115), rgba(0xda, 0x5e, 0x56)},
        {"dash button", battle->getDashButton(), Vec2(30, 85), rgba(0x57, 0x99, 0xda)},
        {"joystick thumb", battle->getJoystick()->getThumb(), Vec2(62, 62), rgba(0xbc, 0xc4, 0xcd)},
        {"radar", radar, Vec2(200, 200), rgba(0x31, 0x54, 0x39)},
        {"ranking header", battle->getRankNode(), Vec2(220, 542), rgba(0xe6, 0x8c, 0x27)},
        {"selected ammunition", ammo0, Vec2(15, 15), rgba(0xf3, 0x9a, 0x2b)},
        {"other ammunition", ammo3, Vec2(15, 15), rgba(0xf3, 0xea, 0xd2)},
    };
    for (const Sample& sample : samples) {
        uint32_t pixel = at(frame, sample.node->convertToWorldSpace(sample.local));
        EXPECT_TRUE(near(pixel, sample.expected))
            << sample.what << ": " << hex(pixel) << " instead of " << hex(sample.expected);
    }

    Director* director = Director::getInstance();
    Rect visible(director->getVisibleOrigin().x, director->getVisibleOrigin().y,
                 director->getVisibleSize().width, director->getVisibleSize().height);
    const std::vector<std::pair<const char*, const Node*>> pieces = {
        {"fire", battle->getFireButton()},
        {"dash", battle->getDashButton()},
        {"joystick", stickPad},
        {"radar", radar},
        {"ranking", battle->getRankNode()},
        {"time", battle->getTimeLabel()},
        {"level", battle->getLevelLabel()},
        {"ammunition 0", ammo0},
        {"ammunition 3", ammo3},
        {"kill banner", battle->getKillTipBar()->getChildren().at(0)},
    };
    for (const auto& [name, node] : pieces) {
        Rect box = screenBox(node);
        // The box is an axis-aligned rectangle, so its lowest and highest corners are enough to
        // place the whole of it.
        EXPECT_TRUE(visible.containsPoint(Vec2(box.getMinX(), box.getMinY())) &&
                    visible.containsPoint(Vec2(box.getMaxX(), box.getMaxY())))
            << name << " leaves the visible area";
    }
    for (size_t i = 0; i < pieces.size(); ++i) {
        // Starting at i + 1 compares each pair once and no piece with itself: ten pieces give 45
        // pairs.
        for (size_t j = i + 1; j < pieces.size(); ++j) {
            EXPECT_FALSE(overlap(screenBox(pieces[i].second), screenBox(pieces[j].second)))
                << pieces[i].first << " covers " << pieces[j].first;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Aspects, HudDrawTest,
                         ::testing::Values(Aspect{"4x3", 1024, 768}, Aspect{"16x9", 1280, 720},
                                           Aspect{"21x9", 1680, 720}),
                         [](const ::testing::TestParamInfo<Aspect>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
