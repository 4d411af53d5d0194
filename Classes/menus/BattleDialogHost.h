#pragma once

#include "app/GameMode.h"

// What the battle's dialogs ask of the scene that opened them. The battle scenes implement it,
// so the dialogs never see the battle above them.
class BattleDialogHost {
public:
    virtual EGameMode getGameMode() const = 0;
    // The player chose to come back (the revive dialog's button, or play on the result);
    // unlike the dialog's own countdown, a choice a replay has to make again.
    virtual void reviveChosen() = 0;
    // From the revive dialog: the player comes back, while the battle still runs.
    virtual void onGameRelive() = 0;
    // Stops the frame loop; with `gameOver` the battle ends as when the player's tank falls.
    virtual void onSceneClose(bool gameOver) = 0;
    // Every dialog button tells the scene its dialog is gone.
    virtual void resetPopDialogStatus() = 0;

protected:
    ~BattleDialogHost() = default;
};
