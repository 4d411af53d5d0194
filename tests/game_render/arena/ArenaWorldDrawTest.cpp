#include <gtest/gtest.h>

#include <cstdlib>

#include "arena/BattleLayer.h"
#include "arena/RankNode.h"
#include "arena/UserManager.h"
#include "data/DataManager.h"
#include "data/UserData.h"
#include "engine/2d/TMXLayer.h"
#include "engine/base/Random.h"
#include "engine/platform/SilentAudioEngine.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/FakeBattleScene.h"
#include "game_render/GameRenderTest.h"
#include "utils/AnimationUtil.h"
#include "utils/InfoBarNode.h"
#include "utils/KillTipBarNode.h"
#include "world/Bullet.h"
#include "world/BulletBoxObject.h"
#include "world/PickupObject.h"
#include "world/TileMap.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// The game's design area, so the window shows the world at a third of its size.
constexpr float kDesignWidth = 1920;
constexpr float kDesignHeight = 1440;
// Where the map's bottom-left corner sits on screen: the frame walls and the ground beyond
// them are in view.
const Vec2 kMapOnScreen(150, 120);

int channelSum(uint32_t pixel) {
    return static_cast<int>((pixel >> 24) & 0xff) + static_cast<int>((pixel >> 16) & 0xff) +
           static_cast<int>((pixel >> 8) & 0xff);
}

// A running arena world over the game's own tables and maps, stopped at one seeded moment
// with a bit of everything in view.
class ArenaWorldDrawTest : public GameRenderTest {
protected:
    void SetUp() override {
        GameRenderTest::SetUp();
        AudioEngine::setInstance(std::make_unique<SilentAudioEngine>());
        Director::getInstance()->setDesignResolutionSize(kDesignWidth, kDesignHeight,
                                                         ResolutionPolicy::NO_BORDER);
        ASSERT_TRUE(DataManager::getInstance()->init());
        AnimationUtil::initAnimation();
        UserManager::getInstance()->init();
        UserData::getInstance()->setUserName("Ada");
        Random::seed(12);
    }
    void TearDown() override {
        battle.reset();
        GameRenderTest::TearDown();
        AudioEngine::end();
    }

    // The window pixel showing design point p.
    static uint32_t at(const Image& frame, const Vec2& p) {
        return pixelAt(frame, static_cast<int>(p.x * kWindowWidth / kDesignWidth),
                       static_cast<int>(p.y * kWindowHeight / kDesignHeight));
    }
    static Vec2 onScreen(const Vec2& mapPoint) { return mapPoint + kMapOnScreen; }

    Tank* addTank(int skin, int level, const Vec2& at) {
        Tank* tank = layer->spawnTank(skin, level, at, 0);
        tank->stopAllActions();  // no spawn blink in the picture
        tank->setVisible(true);
        tank->setInvincible(false);
        UserManager::getInstance()->createUser(tank, true);
        return tank;
    }
    void fire(Tank* tank, EBulletType type, float rotation) {
        User* owner = UserManager::getInstance()->getUserByUID(tank->getUserID());
        owner->setOwnerBulletCount(type, 1);
        owner->setCurBulletType(type);
        layer->spawnBullet(owner->getUID(), tank->getObjLevel(), tank->getPosition(), rotation,
                           tank->getCamp());
    }
    // A canopy tile of the first chunk well inside the view, as a map point at its centre.
    Vec2 canopySpot() const {
        TMXLayer* canopy = layer->getTileMap()->getCanopyLayers().at(0);
        const int rows = layer->getTileMap()->getChunkTilesH();
        for (int row = rows - 1 - 6; row > rows - 1 - 22; --row) {
            for (int column = 6; column < 30; ++column) {
                if (canopy->getTileGIDAt(column, row) != 0) {
                    return Vec2(column * 30.0f + 15, (rows - 1 - row) * 30.0f + 15);
                }
            }
        }
        return Vec2();
    }
    static void stepFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            Director::getInstance()->mainLoop(kFrame);
        }
    }

    std::unique_ptr<FakeBattleScene> battle;
    BattleLayer* layer = nullptr;
};

TEST_F(ArenaWorldDrawTest, ARunningArenaShowsTerrainTanksShotsPickupsEffectsAndTheHud) {
    battle = std::make_unique<FakeBattleScene>(MODE_ARENA_TIMED);
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    layer = BattleLayer::create(battle.get());
    ASSERT_NE(layer, nullptr);
    battle->layer = layer;
    scene->addChild(layer);
    layer->setPosition(kMapOnScreen);

    const Vec2 shaded = canopySpot();
    ASSERT_NE(shaded, Vec2()) << "the first chunk has no canopy in view";
    Tank* player = addTank(1, 3, Vec2(620, 820));
    UserManager::getInstance()->getUserByUID(player->getUserID())->setName("Ada");
    player->getInfoBar()->setName("Ada");
    player->getInfoBar()->setCampColor(Color3B::white());
    battle->radarPoint = player->getPosition();
    Tank* hidden = addTank(2, 2, shaded);
    Tank* rookie = addTank(0, 1, Vec2(260, 260));
    Tank* veteran = addTank(4, 5, Vec2(900, 300));
    Tank* ace = addTank(6, 7, Vec2(1150, 700));
    rookie->hurt(1);
    veteran->hurt(3);
    ace->setRotation(-90);
    veteran->setRotation(90);
    player->setRotation(180);

    layer->spawnPowerObjects(6, Vec2(650, 420));
    layer->spawnMedikitObjects(Vec2(300, 720));
    layer->spawnBulletBoxObjects(Vec2(1000, 150));
    layer->spawnBulletBoxObjects(Vec2(760, 760));
    stepFrames(30);  // the pickups have popped out
    BulletBoxObject* blinking = layer->getBulletBoxObjects().back();
    blinking->tick(7.5f);
    ASSERT_TRUE(blinking->isBlinking());

    fire(rookie, BULLET_ORDINARY, 0);
    fire(veteran, BULLET_BOOM, 90);
    fire(ace, BULLET_LASER, -90);
    fire(player, BULLET_DOUBLE, 180);
    stepFrames(6);
    // A blast a moment old, and a shot leaving its barrel.
    Bullet* boom = layer->spawnBullet(0, 1, Vec2(640, 180), 0, 424242);
    layer->destroyBullet(boom, true);
    stepFrames(2);
    fire(rookie, BULLET_ORDINARY, 0);
    while (!blinking->isVisible()) {
        stepFrames(1);
    }

    KillTipBarNode* banner = KillTipBarNode::create();
    banner->showInfo(KillTipInfo{"Ada", hidden->getInfoBar()->getName(), 2});
    banner->setPosition(kDesignWidth / 2, kDesignHeight - 180);
    scene->addChild(banner);
    RankNode* rank = RankNode::create();
    rank->setAnchorPoint(Vec2(1, 1));
    rank->setPosition(kDesignWidth - 20, kDesignHeight - 20);
    scene->addChild(rank);
    UserManager::getInstance()->getUserByUID(player->getUserID())->setKills(2);
    UserManager::getInstance()->sortUserLists();
    rank->updateUI(player->getUserID());

    Director::getInstance()->mainLoop(0.0f);
    const Image frame = Director::getInstance()->getRenderer()->readPixels();
    ASSERT_TRUE(savePicture(frame, "arena_world"));

    // Ground beyond the frame, and the frame wall itself.
    const uint32_t ground = at(frame, Vec2(40, 400));
    EXPECT_GT(channelSum(ground), 60) << hex(ground);
    EXPECT_NE(at(frame, onScreen(Vec2(-30, 600))), ground);
    // Without the canopy, the banner and the panel, the tank under the canopy shows and the
    // banner's and the panel's places show the world; the rest of the picture is the same.
    const Vec2 bannerSpot(kDesignWidth / 2, kDesignHeight - 180);
    const Vec2 panelSpot(kDesignWidth - 300, kDesignHeight - 300);
    layer->getTileMap()->getCanopyNode()->setVisible(false);
    banner->setVisible(false);
    rank->setVisible(false);
    Director::getInstance()->mainLoop(0.0f);
    const Image bare = Director::getInstance()->getRenderer()->readPixels();
    savePicture(bare, "arena_world_bare");
    EXPECT_NE(at(bare, onScreen(shaded)), at(frame, onScreen(shaded)));
    EXPECT_NE(at(bare, bannerSpot), at(frame, bannerSpot));
    EXPECT_NE(at(bare, panelSpot), at(frame, panelSpot));
    const Vec2 playerSpot = onScreen(player->getPosition());
    EXPECT_EQ(at(bare, playerSpot), at(frame, playerSpot));
    // The tanks' bodies are tinted apart: the same skin picture, other colours.
    EXPECT_NE(at(frame, onScreen(veteran->getPosition())), at(frame, onScreen(ace->getPosition())));
}

}  // namespace
