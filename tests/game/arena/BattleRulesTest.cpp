#include <gtest/gtest.h>

#include "app/AppConfig.h"
#include "data/UserData.h"
#include "game/BattleSceneTest.h"

namespace {

using BattleRulesTest = BattleSceneTest;

TEST_F(BattleRulesTest, ABattleLeftStopsItsClockSoTheTimeRunningOutBooksNothing) {
    AppConfig::getInstance()->init();
    BattleScene* battle = openBattle();
    // The flag outlives a battle until the result screen takes it; this one starts without.
    UserData::getInstance()->getBattleResult().gameOverFlag = false;
    play(1.0f);
    ASSERT_GT(battle->getCountdownSec(), 0);
    battle->onSceneClose(false);
    // The scene stays a moment while the next one fades in; a long stay away lands there too.
    now += 600 * 1000;
    play(2.0f);
    EXPECT_EQ(AppConfig::getInstance()->getGameOverCount(), 0);
    EXPECT_FALSE(UserData::getInstance()->getBattleResult().gameOverFlag);
    EXPECT_NE(battle->getCurPopDialogType(), POP_GAME_OVER);
}

}  // namespace
