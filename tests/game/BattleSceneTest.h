#pragma once

#include "arena/BattleLayer.h"
#include "arena/BattleScene.h"
#include "arena/User.h"
#include "game/SceneTest.h"
#include "world/Tank.h"

// A battle scene over the game's own tables and maps, with the wall clock in the test's hand:
// `play` moves it on with the frames.
class BattleSceneTest : public SceneTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The battle on screen, one frame after it started.
    BattleScene* openBattle(EGameMode mode = MODE_ARENA_TIMED);
    // Runs frames for `seconds`, the wall clock keeping pace.
    void play(float seconds);
    // Destroys the player's tank as a fatal hit would.
    static void destroyPlayerTank(BattleScene* battle);
    static Tank* playerTank(BattleScene* battle) {
        return battle->getBattleLayer()->getPlayerTank();
    }
    static User* player(BattleScene* battle) { return battle->getBattleLayer()->getPlayer(); }

    // Milliseconds since the epoch, as the wall clock reads them.
    double now = 1700000000000.0;
};
