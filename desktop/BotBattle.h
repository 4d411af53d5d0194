#pragma once

#include <cstdint>
#include <string>

class BattleScene;

// "korvane --bot-battle": once the home scene is on screen, a timed arena battle opens with the
// game's controller in the player's seat, playing through the keys as a person would. On the
// way every dialog of a drawn battle comes up: the leave dialog is opened with the back key and
// closed again, the player's tank fights until it falls (its wreck, the kill banner and the
// revive dialog, which brings it back by itself), the countdown then moves on to its last
// seconds, and the result, offering the rate dialog, stays on screen for a moment before the
// program ends. The battle's clock moves with the frames, so with --fixed-dt the same battle
// plays however slowly it is drawn. At the end one line tells what came, with exit status 1
// when a part never did.
class BotBattle {
public:
    // Puts the battle's clock on the frames from now on.
    BotBattle();
    ~BotBattle();
    BotBattle(const BotBattle&) = delete;
    BotBattle& operator=(const BotBattle&) = delete;

    // For the run loop, before every frame: the time the frame steps.
    double frameTime(double measured);
    int getExitStatus() const { return _exitStatus; }

private:
    enum class State { WAITING_FOR_HOME, WAITING_FOR_BATTLE, FIGHTING, SHOWING_THE_END, DONE };

    void startBattle();
    void fight(BattleScene* battle);
    void end(const std::string& trouble);

    State _state = State::WAITING_FOR_HOME;
    int64_t _nowMillis = 0;
    double _stateSeconds = 0.0;
    long _battleFrames = 0;
    bool _sawLeaveDialog = false;
    bool _sawReviveDialog = false;
    bool _sawResult = false;
    bool _sawRateDialog = false;
    bool _clockMoved = false;
    int _exitStatus = 0;
};
