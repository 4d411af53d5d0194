#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/EnemyAI.h"
#include "arena/BattleLayer.h"
#include "arena/BattleScene.h"
#include "arena/UserManager.h"
#include "data/UserData.h"
#include "engine/scene/Director.h"
#include "game/menus/NodeBoxes.h"
#include "game_render/ScreenTest.h"
#include "sim/SimPilot.h"
#include "utils/InfoBarNode.h"
#include "world/Bullet.h"
#include "world/Tank.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Past the start, when the tanks have spread out from their spawns and begun to fight.
constexpr float kEarliest = 5.0f;
constexpr float kLatest = 120.0f;
constexpr int kTanksInView = 3;
constexpr int kShotsInView = 1;

// An arena battle as a player sees it in a wide window, every seat driven by the game's own
// controller (the player's too), on the suite's seed and clock.
class BattlePictureTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        UserData* user = UserData::getInstance();
        user->setUserName("Kestrel");
        user->setBulletCount(BULLET_BOOM, 6);
        user->setBulletCount(BULLET_LASER, 3);
        EnemyAI::install();
        UserManager::getInstance()->setPlayerFactory(
            [] { return SimPilot::create(true, nullptr); });
    }

    // The player's seat drives after the scene's own update, where the untouched joystick
    // would have stopped its tank.
    static BattleScene* startBattle() {
        BattleScene* battle = BattleScene::create(MODE_ARENA_TIMED);
        battle->schedule(
            [battle](float dt) {
                if (auto* pilot = dynamic_cast<SimPilot*>(battle->getBattleLayer()->getPlayer())) {
                    pilot->drive(dt);
                }
            },
            "BattlePictureTest::pilot");
        return battle;
    }

    static Rect visibleArea() {
        Director* director = Director::getInstance();
        return Rect(director->getVisibleOrigin(), director->getVisibleSize());
    }
    // The part of the view that no HUD piece covers: below the timer, between the radar and
    // stick on the left and the ranking and buttons on the right, above the ammunition.
    static Rect openField() {
        const Rect view = visibleArea();
        return Rect(view.getMinX() + 380, view.getMinY() + 200, view.size.width - 380 - 460,
                    view.size.height - 200 - 150);
    }

    // What the frame shows of the fight: the tanks and shots in the open field, and every
    // pair of things there drawn over each other.
    struct Moment {
        int tanks = 0;
        int shots = 0;
        int hidden = 0;  // name labels in view but under the HUD
        bool playerShown = false;
        std::vector<std::string> clashes;

        bool isClear() const {
            return playerShown && tanks >= kTanksInView && shots >= kShotsInView && hidden == 0 &&
                   clashes.empty();
        }
    };
    static Moment moment(BattleScene* battle) {
        Moment now;
        BattleLayer* world = battle->getBattleLayer();
        std::vector<Node*> names;
        std::vector<Node*> tanks;
        world->visitInDrawOrder([&](Node* node) {
            auto* bar = dynamic_cast<InfoBarNode*>(node);
            if (bar == nullptr || !bar->isVisible() || bar->getNameLabel() == nullptr) {
                return;
            }
            const Rect name = worldBox(bar->getNameLabel());
            if (inside(name, openField())) {
                names.push_back(bar->getNameLabel());
            } else if (overlaps(name, visibleArea())) {
                ++now.hidden;
            }
        });
        for (Tank* tank : world->getTanks()) {
            if (tank->isVisible() && inside(worldBox(tank), openField())) {
                ++now.tanks;
                tanks.push_back(tank);
                now.playerShown = now.playerShown || tank == world->getPlayerTank();
            }
        }
        for (Bullet* bullet : world->getBullets()) {
            now.shots += inside(worldBox(bullet), openField()) ? 1 : 0;
        }
        now.clashes = overlapsAmong(names);
        for (const std::string& clash : overlapsAmong(tanks)) {
            now.clashes.push_back(clash);
        }
        return now;
    }
};

// The picture the README shows: the first frame from some seconds in with the player's tank
// and others in the open, a shot in flight, and every name readable.
TEST_P(BattlePictureTest, ABattleUnderWayShowsSeveralTanksAndAShotWithTheirNamesApart) {
    BattleScene* battle = startBattle();
    show(battle, kEarliest);
    for (float seconds = kEarliest; !moment(battle).isClear() && seconds < kLatest;
         seconds += kFrame) {
        stepFrameUndrawn();
    }
    ASSERT_TRUE(moment(battle).isClear()) << "no such moment in the first " << kLatest << " s";
    save(drawnNow(), "battle");
}

INSTANTIATE_TEST_SUITE_P(Aspects, BattlePictureTest, ::testing::Values(Aspect{"16x9", 1280, 720}),
                         [](const ::testing::TestParamInfo<Aspect>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
