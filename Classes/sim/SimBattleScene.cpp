#include "sim/SimBattleScene.h"

#include "arena/UserManager.h"
#include "sim/SimBattleLayer.h"
#include "sim/SimPilot.h"
#include "world/Tank.h"

SimBattleScene* SimBattleScene::create(EGameMode mode, int seconds, SearchClock* clock) {
    auto* scene = new SimBattleScene(mode, seconds, clock);
    return engine::autoreleased(scene, scene->init());
}

SimBattleScene::~SimBattleScene() {
    UserManager* users = UserManager::getInstance();
    if (users->getBattleScene() == this) {
        users->closeGame();
    }
}

bool SimBattleScene::init() {
    if (!Scene::init()) {
        return false;
    }
    UserManager* users = UserManager::getInstance();
    users->setBattleScene(this);
    SearchClock* clock = _clock;
    users->setBotFactory([clock] { return SimPilot::create(false, clock); });
    users->setPlayerFactory([clock] { return SimPilot::create(true, clock); });
    _layer = SimBattleLayer::create(this);
    if (!_layer) {
        return false;
    }
    addChild(_layer);
    if (_mode == MODE_ARENA_TIMED) {
        _countdownSec = 0;  // until the first tick of the clock, as on the screen
    }
    _layer->gameStart();
    _status = BATTLE_SCENE_RUNNING;
    scheduleUpdate();
    return true;
}

BattleLayer* SimBattleScene::getBattleLayer() const {
    return _layer;
}

SimPilot* SimBattleScene::getPlayerPilot() const {
    return dynamic_cast<SimPilot*>(_layer->getPlayer());
}

void SimBattleScene::update(float dt) {
    if (_status != BATTLE_SCENE_RUNNING) {
        return;
    }
    ++_frames;
    if (SimPilot* pilot = getPlayerPilot()) {
        pilot->drive(dt);
    }
    _layer->tick(dt);
    if (const Tank* tank = _layer->getPlayerTank()) {
        _radarPoint = tank->getPosition();
    }
    if (_reviveAt > 0 && _frames >= _reviveAt) {
        _reviveAt = 0;
        onGameRelive();
    }
    if (_frames % kFramesPerSecond == 0) {
        onSecond();
    }
}

void SimBattleScene::onSecond() {
    ++_elapsedSec;
    if (_mode != MODE_ARENA_TIMED) {
        if (_elapsedSec >= _timeLimit) {
            onSceneClose(true);
        }
        return;
    }
    // The clock reads 00:00 for one second before the battle ends, as the scene's does.
    const int remaining = _timeLimit - _elapsedSec;
    if (remaining < 0) {
        _countdownSec = 0;
        onSceneClose(true);
        return;
    }
    _countdownSec = remaining;
}

void SimBattleScene::onGameOver() {
    if (_over) {
        return;
    }
    if (_countdownSec > 0) {
        _reviveAt = _frames + kReviveFrames;
        return;
    }
    _reviveAt = 0;
    _layer->doCalResult();
    _over = true;
}

void SimBattleScene::onGameRelive() {
    if (_status == BATTLE_SCENE_RUNNING && _layer->doRevivalPlayer()) {
        ++_revives;
    }
}

void SimBattleScene::onSceneClose(bool gameOver) {
    _status = BATTLE_SCENE_CLOSED;
    unscheduleUpdate();
    if (gameOver) {
        onGameOver();
    }
}

void SimBattleScene::addKillTip(const KillTipInfo& /*info*/) {
    ++_killTips;
}
