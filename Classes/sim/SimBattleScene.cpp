/*
 * Runs an arena battle whose seats are filled by SimPilot, through the factories that init
 * registers. Each update counts the frame, drives the player's pilot, ticks the world and then
 * handles a due revive and the length limit. Battle time is derived from the frame count alone,
 * and BattleRules calls back into the scene to read it.
 */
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
    // A scene destroyed after another has registered must not close that other scene's battle.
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
    // The factories capture this copy of the pointer and not the scene, so a non-null clock has to
    // outlive them.
    SearchClock* clock = _clock;
    users->setBotFactory([clock] { return SimPilot::create(false, clock); });
    users->setPlayerFactory([clock] { return SimPilot::create(true, clock); });
    _rules.begin();
    _layer = SimBattleLayer::create(this);
    if (!_layer) {
        return false;
    }
    addChild(_layer);
    if (_rules.getMode() == MODE_ARENA_TIMED) {
        _rules.startCountdown(this);
    }
    _layer->gameStart();
    _rules.start(_layer);
    scheduleUpdate();
    return true;
}

BattleLayer* SimBattleScene::getBattleLayer() const {
    return _layer;
}

SimPilot* SimBattleScene::getPlayerPilot() const {
    return dynamic_cast<SimPilot*>(_layer->getPlayer());
}

int64_t SimBattleScene::readBattleClock() {
    // Multiplies before dividing: frame 90 reads 1500 ms and frame 1 reads 16. The truncation does
    // not add up, since each reading starts from the total.
    return static_cast<int64_t>(_frames) * 1000 / kFramesPerSecond;
}

void SimBattleScene::update(float dt) {
    if (!_rules.isRunning()) {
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
    // The elimination rule has no clock to end it; a headless battle stops at its length.
    if (_rules.getMode() != MODE_ARENA_TIMED && _frames % kFramesPerSecond == 0 &&
        _frames / kFramesPerSecond >= _rules.getTimeLimit()) {
        // Reached only on whole seconds: with a limit of 180, frame 10800 is the first to pass.
        onSceneClose(true);
    }
}

void SimBattleScene::offerRevive() {
    _reviveAt = _frames + kReviveFrames;
}

void SimBattleScene::onGameRelive() {
    if (_rules.revive()) {
        ++_revives;
    }
}

void SimBattleScene::addKillTip(const KillTipInfo& /*info*/) {
    ++_killTips;
}
