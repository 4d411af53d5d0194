#include "arena/BattleRules.h"

#include "app/AppConfig.h"
#include "arena/BattleLayer.h"
#include "arena/BattleRulesHost.h"
#include "data/UserData.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace {

constexpr const char* kCountdownKey = "Countdown";
constexpr float kSecond = 1.0f;

}  // namespace

BattleRules::BattleRules(EGameMode mode, int timeLimit, BattleRulesHost& host)
    : _mode(mode), _timeLimit(timeLimit), _host(host) {}

void BattleRules::begin() {
    ResultData& result = UserData::getInstance()->getBattleResult();
    result.initRank();
    result.gameMode = _mode;
}

void BattleRules::start(BattleLayer* world) {
    _world = world;
    _status = BATTLE_SCENE_RUNNING;
}

void BattleRules::startCountdown(engine::Node* clockOwner) {
    _clockOwner = clockOwner;
    _countdownSec = 0;
    _startTime = _host.readBattleClock();
    clockOwner->schedule([this](float) { countSecond(); }, kSecond, kCountdownKey);
}

void BattleRules::countSecond() {
    int64_t elapsed = (_host.readBattleClock() - _startTime) / 1000;
    int64_t remaining = _timeLimit - elapsed;
    bool timeUp = remaining < 0;
    if (timeUp) {
        remaining = 0;
    }
    // The clock may jump (a long stay in the background counts), so the time left is set
    // before the end is decided: time up must give results, never a revive.
    _countdownSec = static_cast<int>(remaining);
    _host.showCountdown(_countdownSec);
    if (timeUp) {
        engine::log("BattleScene: the time is up");
        close(true);
    }
}

void BattleRules::gameOver() {
    if (_over) {
        return;
    }
    if (_countdownSec > 0) {
        _host.offerRevive();
        return;
    }
    book();
    _host.presentResult();
}

void BattleRules::book() {
    _over = true;
    AppConfig::getInstance()->addGameOverCount();
    UserData* data = UserData::getInstance();
    data->setGameOverCounter(0);
    data->getBattleResult().gameOverFlag = true;
    _world->doCalResult();
}

bool BattleRules::revive() {
    return isRunning() && _world->doRevivalPlayer();
}

void BattleRules::close(bool gameOver) {
    const bool wasRunning = isRunning();
    _status = BATTLE_SCENE_CLOSED;
    // A battle left stays on screen while the next scene fades in: its clock running out then
    // must not book it as played to the end.
    if (_clockOwner != nullptr) {
        _clockOwner->unschedule(kCountdownKey);
        _clockOwner = nullptr;
    }
    if (gameOver) {
        this->gameOver();
    }
    if (wasRunning) {
        _host.battleClosed(!gameOver);
    }
}
