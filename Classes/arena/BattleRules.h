#pragma once

#include <cstdint>

#include "app/GameMode.h"
#include "arena/BattleSceneDelegate.h"

class BattleLayer;
class BattleRulesHost;
namespace engine {
class Node;
}

// The course of one battle, the same for the scene a player plays and for the headless one
// that tests and balances it: the timed arena's countdown on the battle's clock, a revive for
// a player who falls while time is left, and otherwise the end of the battle, booked once.
class BattleRules {
public:
    BattleRules(EGameMode mode, int timeLimit, BattleRulesHost& host);

    // Before the world is made, which books into it: the battle's record starts empty, under
    // this mode, so that nothing of a battle before stands as this one's.
    void begin();
    // The world is set up and the battle runs.
    void start(BattleLayer* world);
    // The timed arena's countdown starts on `clockOwner`'s timers; the clock reads 0 until its
    // first second has passed, so a fall before that ends the battle.
    void startCountdown(engine::Node* clockOwner);
    // The player's tank is gone, a stage is won, or the time is up.
    void gameOver();
    // The player comes back; false when the battle no longer runs or has no one to bring back.
    bool revive();
    // The battle stops running, and its clock with it; with `gameOver` it ends as when the
    // player's tank falls.
    void close(bool gameOver);

    EGameMode getMode() const { return _mode; }
    int getTimeLimit() const { return _timeLimit; }
    int getStatus() const { return _status; }
    bool isRunning() const { return _status == BATTLE_SCENE_RUNNING; }
    // Seconds left on the timed arena's clock; 0 in the other modes.
    int getCountdownSec() const { return _countdownSec; }
    // The result is booked: nothing more happens in this battle.
    bool isOver() const { return _over; }

private:
    void countSecond();
    void book();

    EGameMode _mode;
    int _timeLimit;
    BattleRulesHost& _host;
    BattleLayer* _world = nullptr;
    engine::Node* _clockOwner = nullptr;
    int _status = BATTLE_SCENE_CREATED;
    int _countdownSec = 0;
    int64_t _startTime = 0;
    bool _over = false;
};
