/*
 * Draws the stage selection, the shops, the stage HUD, the pause dialog and the stage results in
 * four window shapes, saving each picture and checking the layout. The fixture first writes a
 * player's progress, which the screens then display. Stages are opened through one helper that
 * closes the battle before it, and are steered by direct calls such as destroying tanks. After
 * each such call time has to advance before the outcome can be looked at.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "arena/BattleScene.h"
#include "arena/UserManager.h"
#include "data/UserData.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/event/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game_render/ScreenTest.h"
#include "level/LevelLayer.h"
#include "level/LevelScene.h"
#include "menus/BulletShopLayer.h"
#include "menus/LevelSelectLayer.h"
#include "menus/PopPauseLayer.h"
#include "menus/RoleSkinLayer.h"
#include "world/Tank.h"

using namespace engine;

namespace {

// The level mode's screens and the shops as a player of a few stages sees them.
class LevelScreensDrawTest : public ScreenTest {
protected:
    void SetUp() override {
        // The base set-up runs first, since the settings it shares with this class are written to
        // straight afterwards.
        ScreenTest::SetUp();
        // Stars run through 2, 3, 1 and repeat, so stages 1 to 7 show every rating from one to
        // three. The current level, 8, is the first without stars.
        for (int stage = 1; stage <= 7; ++stage) {
            settings.store()->setIntegerForKey("tank_db_star_lv" + std::to_string(stage),
                                               1 + stage % 3);
        }
        settings.store()->setIntegerForKey("tank_db_curlevel", 8);
        UserData* save = UserData::getInstance();
        // Follows the direct writes to the store, so that the values it loads are the ones above.
        save->init();
        save->setCoin(740);
        save->setBulletCount(BULLET_BOOM, 12);
        save->setBulletCount(BULLET_LASER, 3);
        save->setOwnedSkin(2, 1);
        save->setCurSkin(2);
    }

    static Tank* playerTank(BattleScene* battle) {
        return battle->getBattleLayer()->getPlayerTank();
    }
    // The pale pad of a panel shows at the design point.
    static bool pale(uint32_t pixel) {
        // Alpha is left out. A cream of (243, 234, 210) passes, while a strong colour fails on at
        // least one channel.
        return (pixel >> 24) > 200 && ((pixel >> 16) & 0xff) > 200 && ((pixel >> 8) & 0xff) > 180;
    }
    static Vec2 visibleCentre() {
        // The visible area need not start at (0, 0), so its origin is added to half its size.
        Director* director = Director::getInstance();
        const Size size = director->getVisibleSize();
        return director->getVisibleOrigin() + Vec2(size.width / 2, size.height / 2);
    }
    static Scene* sceneWith(Node* layer) {
        Scene* scene = Scene::create();
        scene->addChild(layer);
        return scene;
    }
    // How long a stage runs once opened before a test goes on with it.
    static constexpr float kOpening = 1.0f;
    // Past the spawn blink, which would leave the tanks shown or hidden by the frame's luck.
    static constexpr float kAfterSpawnBlink = LevelLayer::kSpawnProtection + 0.1f;

    // Opens a stage and runs it for kOpening seconds. A battle still running is closed first and
    // its users are cleared, so a test can open several stages in turn. If the running scene is no
    // battle, the cast gives null and there is nothing to close. The current level is set before
    // the scene is created.
    LevelScene* openStage(int stage) {
        if (auto* previous =
                dynamic_cast<BattleScene*>(Director::getInstance()->getRunningScene())) {
            previous->onSceneClose(false);
        }
        UserManager::getInstance()->closeGame();
        UserData::getInstance()->setCurLevel(stage);
        LevelScene* level = LevelScene::create(stage);
        show(level, kOpening);
        return level;
    }
};

TEST_P(LevelScreensDrawTest, StageSelectionAndBothShops) {
    // The table holds makers instead of layers, so each layer is created only when its turn comes.
    const std::pair<const char*, std::function<Node*()>> screens[] = {
        {"stage_selection", [] { return LevelSelectLayer::create(); }},
        {"bullet_shop", [] { return BulletShopLayer::create(); }},
        {"skin_shop", [] { return RoleSkinLayer::create(); }},
    };
    for (const auto& [name, make] : screens) {
        Scene* scene = sceneWith(make());
        save(show(scene, 0.5f), name);
        expectPiecesInPlace(name, scene);
    }
}

TEST_P(LevelScreensDrawTest, StageHudAwardStageAndPauseDialog) {
    LevelScene* level = openStage(7);
    playerTank(level)->setLife(3);
    // openStage() has already used kOpening seconds, so only the remainder is advanced. The stage
    // is then kSpawnProtection + 0.1 seconds old.
    save(advance(kAfterSpawnBlink - kOpening), "stage_hud");
    expectPiecesInPlace("stage HUD", level, nullptr, level->getBattleLayer());
    // The pause dialog is brought up by the notification for going into the background, with no
    // button pressed.
    NotificationCenter::getInstance()->postNotification(LevelScene::kDidEnterBackground);
    save(advance(0.3f), "pause_dialog");
    auto* pause = find<PopPauseLayer>(level);
    ASSERT_NE(pause, nullptr);
    expectPiecesInPlace("pause dialog", pause, pause->getPad());
    // The next stage needs running time for its opening and its spawn blink, so the director is
    // resumed first.
    Director::getInstance()->resume();

    LevelScene* award = openStage(10);
    award->getBattleLayer()->setCoin(4);
    save(advance(kAfterSpawnBlink - kOpening), "award_stage");
    expectPiecesInPlace("award stage HUD", award, nullptr, award->getBattleLayer());
}

TEST_P(LevelScreensDrawTest, StageResultsWonAndLost) {
    LevelScene* won = openStage(3);
    auto* world = static_cast<LevelLayer*>(won->getBattleLayer());
    // The enemies are collected before any is destroyed, because destroying one while walking
    // getTanks() could change the list under the loop.
    std::vector<Tank*> enemies;
    for (Tank* tank : world->getTanks()) {
        if (tank != world->getPlayerTank()) {
            enemies.push_back(tank);
        }
    }
    for (Tank* enemy : enemies) {
        // The kill is credited first, while the enemy can still be asked for its user ID.
        world->updateKDA(world->getPlayerTank()->getUserID(), enemy->getUserID());
        world->destroyTank(enemy);
    }
    world->getPlayerTank()->setLife(3);
    Image result = advance(2.0f);
    save(result, "stage_result_won");
    expectResultInPlace("won stage's result", won);
    // Below the rows, in the middle of the panel: nothing but its pad.
    EXPECT_TRUE(pale(at(result, visibleCentre() + Vec2(0, -40))))
        << hex(at(result, visibleCentre() + Vec2(0, -40)));

    LevelScene* lost = openStage(6);
    // Only the player's tank is destroyed here; the enemies stay, which makes the stage a lost
    // one.
    lost->getBattleLayer()->destroyTank(playerTank(lost));
    save(advance(2.0f), "stage_result_lost");
    expectResultInPlace("lost stage's result", lost);
}

// The phone shape is by far the lowest, 390 high, and leaves the least room for stacked pieces.
INSTANTIATE_TEST_SUITE_P(Aspects, LevelScreensDrawTest,
                         ::testing::Values(Aspect{"4x3", 1024, 768}, Aspect{"16x9", 1280, 720},
                                           Aspect{"21x9", 1680, 720}, Aspect{"phone", 844, 390}),
                         [](const ::testing::TestParamInfo<Aspect>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
