/*
 * Runs battles through BattleRules on a small arena and checks what the rules ask of their host.
 * NotedHost supplies the clock and turns requests into lines of text, so a test can compare one
 * ordered list. startBattle has to come first, as it builds the world, the tank and the rules;
 * playSeconds then moves the host's clock and the frames together. The last test goes through a
 * real BattleScene instead, to check that leaving it stops its countdown too.
 */
#include "arena/BattleRules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/AppConfig.h"
#include "arena/BattleRulesHost.h"
#include "data/UserData.h"
#include "game/ArenaFixture.h"
#include "game/BattleSceneTest.h"

namespace {

// A host that writes down what the rules asked of it, on a clock the test moves.
class NotedHost : public BattleRulesHost {
public:
    int64_t readBattleClock() override { return clock; }
    void showCountdown(int seconds) override {
        notes.push_back("clock " + std::to_string(seconds));
    }
    void offerRevive() override { notes.emplace_back("revive offered"); }
    void presentResult() override { notes.emplace_back("result"); }
    void battleClosed(bool left) override { notes.emplace_back(left ? "left" : "closed"); }

    // Milliseconds. The countdown is measured from its first reading, so a limit of 10 started at
    // 7000 shows 9 once the clock reads 8000.
    int64_t clock = 7000;
    std::vector<std::string> notes;
};

using Notes = std::vector<std::string>;

// The rules over a small world with the player's tank in it, for each way a battle can go.
class BattleRulesTest : public ArenaFixture {
protected:
    BattleRules& startBattle(EGameMode mode, int timeLimit) {
        AppConfig::getInstance()->init();
        createLayer(mode);
        tank = addPlayer(engine::Vec2(400, 400));
        rules = std::make_unique<BattleRules>(mode, timeLimit, host);
        rules->begin();
        // The fall cases pass a limit of 10 to the untimed modes too; without this call those
        // modes report no clock.
        if (mode == MODE_ARENA_TIMED) {
            rules->startCountdown(scene);
        }
        rules->start(layer);
        return *rules;
    }
    // Seconds of frames, the host's clock keeping pace.
    void playSeconds(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            // The clock moves before the frames, so a tick within these 60 frames already sees the
            // new second.
            host.clock += 1000;
            step(60);
        }
    }
    void destroyPlayerTank() {
        layer->destroyTank(tank);
        tank = nullptr;
    }

    // Declared before the rules and so destroyed after them: the rules keep calling this host.
    NotedHost host;
    std::unique_ptr<BattleRules> rules;
    Tank* tank = nullptr;
};

struct FallCase {
    const char* name;
    EGameMode mode;
    int secondsBeforeFall;
    Notes notes;
    // False while a revive is on offer. It also decides whether a game over is booked.
    bool over;
};

class BattleRulesFallTest : public BattleRulesTest,
                            public ::testing::WithParamInterface<FallCase> {};

TEST_P(BattleRulesFallTest, AFallWithTimeLeftOnTheClockIsOfferedARevive) {
    const FallCase& c = GetParam();
    BattleRules& battle = startBattle(c.mode, 10);
    playSeconds(c.secondsBeforeFall);
    destroyPlayerTank();
    battle.gameOver();
    EXPECT_EQ(host.notes, c.notes);
    EXPECT_EQ(battle.isOver(), c.over);
    EXPECT_TRUE(battle.isRunning()) << "the world goes on under the dialog or the result";
    EXPECT_EQ(UserData::getInstance()->getBattleResult().gameMode, c.mode);
    // Reporting the fall again must not book again: the count stays 1 after a result and 0 while
    // the revive is open.
    battle.gameOver();
    EXPECT_EQ(AppConfig::getInstance()->getGameOverCount(), c.over ? 1 : 0) << "booked once";
}

// In the first case the full limit is left, yet no tick has come, so the fall ends the battle
// instead of offering a revive.
INSTANTIATE_TEST_SUITE_P(
    Falls, BattleRulesFallTest,
    ::testing::Values(FallCase{"TimedBeforeTheFirstSecond", MODE_ARENA_TIMED, 0, {"result"}, true},
                      FallCase{"TimedWithTimeLeft",
                               MODE_ARENA_TIMED,
                               2,
                               {"clock 9", "clock 8", "revive offered"},
                               false},
                      FallCase{"Elimination", MODE_ARENA_ELIMINATION, 2, {"result"}, true},
                      FallCase{"Stage", MODE_LEVEL, 2, {"result"}, true}),
    [](const ::testing::TestParamInfo<FallCase>& info) { return std::string(info.param.name); });

TEST_F(BattleRulesTest, TheClockRunningOutEndsTheBattleOnceAndNothingComesBackAfter) {
    BattleRules& battle = startBattle(MODE_ARENA_TIMED, 3);
    playSeconds(1);
    // A long stay away: the clock jumps past the end.
    host.clock += 60 * 1000;
    // The limit of 3 started at 7000 and the clock now reads 68000. The remaining time is held at
    // 0 instead of going negative, and this one step brings the last reading, the result and the
    // closing.
    step(60);
    EXPECT_EQ(host.notes, (Notes{"clock 2", "clock 0", "result", "closed"}));
    EXPECT_EQ(battle.getStatus(), BATTLE_SCENE_CLOSED);
    EXPECT_TRUE(battle.isOver());
    destroyPlayerTank();
    EXPECT_FALSE(battle.revive());
    playSeconds(2);
    battle.close(false);
    EXPECT_EQ(host.notes.size(), 4u) << "a closed battle's clock stands and it closes once";
}

TEST_F(BattleRulesTest, LeavingARunningBattleIsSaidSoAndBooksNothing) {
    BattleRules& battle = startBattle(MODE_ARENA_ELIMINATION, 0);
    battle.close(false);
    battle.close(false);
    EXPECT_EQ(host.notes, (Notes{"left"}));
    EXPECT_FALSE(battle.isOver());
    EXPECT_EQ(AppConfig::getInstance()->getGameOverCount(), 0);
}

using BattleRulesOnScreenTest = BattleSceneTest;

TEST_F(BattleRulesOnScreenTest, ABattleLeftStopsItsClockSoTheTimeRunningOutBooksNothing) {
    AppConfig::getInstance()->init();
    BattleScene* battle = openBattle();
    // The flag outlives a battle until the result screen takes it; this one starts without.
    UserData::getInstance()->getBattleResult().gameOverFlag = false;
    play(1.0f);
    // The count reads 0 until the first tick, so this proves the countdown was running before the
    // battle is left.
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
