#pragma once

#include <cstdint>

// What a battle's rules ask of the scene that runs them: its clock, and how the player meets
// what the rules decide. The drawn scene answers with its HUD and dialogs, the headless one
// with its simulated seconds and nothing to show.
class BattleRulesHost {
public:
    virtual ~BattleRulesHost() = default;

    // The battle's clock in milliseconds.
    virtual int64_t readBattleClock() = 0;
    // The timed arena's clock now reads this many seconds.
    virtual void showCountdown(int seconds) = 0;
    // The player's tank fell with time left: it comes back, on the revive dialog's button or
    // after the dialog's wait.
    virtual void offerRevive() = 0;
    // The battle is over and booked: its result follows.
    virtual void presentResult() = 0;
    // The battle stopped running, once; `left` when the player walked out rather than it
    // ending.
    virtual void battleClosed(bool left) = 0;
};
