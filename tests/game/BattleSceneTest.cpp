#include "game/BattleSceneTest.h"

#include "arena/UserManager.h"
#include "data/DataManager.h"
#include "engine/base/Clock.h"
#include "utils/AnimationUtil.h"

void BattleSceneTest::SetUp() {
    SceneTest::SetUp();
    DataManager::getInstance()->init();
    AnimationUtil::initAnimation();
    // The computer tanks stand still, so that every run of a test sees the same battle.
    UserManager::getInstance()->setBotFactory(nullptr);
    engine::Clock::setSource([this] { return static_cast<int64_t>(now); });
}

void BattleSceneTest::TearDown() {
    engine::Clock::setSource(nullptr);
    UserManager::getInstance()->resetFactories();
    director()->resume();
    SceneTest::TearDown();
}

BattleScene* BattleSceneTest::openBattle(EGameMode mode) {
    // As every way out of a battle and the loading scene after it do.
    if (auto* previous = dynamic_cast<BattleScene*>(director()->getRunningScene())) {
        previous->onSceneClose(false);
    }
    UserManager::getInstance()->closeGame();
    BattleScene* battle = BattleScene::create(mode);
    director()->replaceScene(battle);
    step(1);
    return battle;
}

void BattleSceneTest::play(float seconds) {
    int frames = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) {
        now += 1000.0 / 60.0;
        step(1);
    }
}

void BattleSceneTest::destroyPlayerTank(BattleScene* battle) {
    BattleLayer* layer = battle->getBattleLayer();
    layer->destroyTank(layer->getPlayerTank());
}
