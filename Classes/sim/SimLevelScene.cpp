/*
 * Runs a stage with a LevelPilot at the controls until the rules decide it or its frames are used
 * up. The layer is created before the pilot, which is built on it, and in each frame the pilot
 * acts before the world ticks.
 */
#include "sim/SimLevelScene.h"

#include "arena/UserManager.h"
#include "level/LevelLayer.h"
#include "level/LevelPilot.h"
#include "world/Tank.h"

SimLevelScene* SimLevelScene::create(int maxSeconds) {
    auto* scene = new SimLevelScene(maxSeconds);
    return engine::autoreleased(scene, scene->init());
}

// Widened to long before the multiplication; 600 seconds become 36000 frames.
SimLevelScene::SimLevelScene(int maxSeconds)
    : _rules(MODE_LEVEL, 0, *this), _maxFrames(static_cast<long>(maxSeconds) * kFramesPerSecond) {}

SimLevelScene::~SimLevelScene() {
    if (UserManager::getInstance()->getBattleScene() == this) {
        UserManager::getInstance()->setBattleScene(nullptr);
    }
}

bool SimLevelScene::init() {
    if (!engine::Scene::init()) {
        return false;
    }
    UserManager::getInstance()->setBattleScene(this);
    _rules.begin();
    _layer = LevelLayer::create(this);
    if (_layer == nullptr) {
        return false;
    }
    addChild(_layer);
    _pilot = std::make_unique<LevelPilot>(_layer);
    _layer->gameStart();
    _rules.start(_layer);
    scheduleUpdate();
    return true;
}

BattleLayer* SimLevelScene::getBattleLayer() const {
    return _layer;
}

void SimLevelScene::update(float dt) {
    if (isDecided()) {
        // The world goes on under the result, as on the screen: shots in flight still land,
        // while the world's tick and the player's controls do nothing any more.
        return;
    }
    // Tested before counting, so exactly _maxFrames frames are played. The close comes with the
    // next update, though isOver is already true after the last frame.
    if (_frames >= _maxFrames) {
        _rules.close(false);
        return;
    }
    ++_frames;
    _pilot->drive(dt);
    _layer->tick(dt);
    if (Tank* tank = _layer->getPlayerTank()) {
        _radarPoint = tank->getPosition();
    }
}
