/*
 * Plays small stages, written as map text, through the real level layer and checks what becomes of
 * them: which enemies and crates are placed, when a stage is won or lost, and which score, medal,
 * coins and unlock are booked. A test builds a map, hands it to startStage, then moves time on
 * with step, run or drive. Game over is booked within the same call, so result() and UserData can
 * be read straight afterwards. What a test wants in the store has to be written and loaded with
 * init() before the stage starts; reload() then tells values that were saved from values that are
 * merely in memory.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/KillAtEveryWrite.h"
#include "engine/platform/UserDefault.h"
#include "game/level/LevelFixture.h"
#include "level/StageRating.h"
#include "world/BoxObject.h"
#include "world/Bullet.h"
#include "world/LevelTank.h"

namespace {

using engine::Vec2;

class LevelLayerTest : public LevelFixture {
protected:
    // An enemy of `kind` straight above the player, in reach of its first shot.
    static ChunkFile stageWithEnemyAbove(int kind) {
        // The player's centre is (915, 315) and the enemy stands at (900, 600): 285 px up and 15
        // px to the side, so about a quarter of a second for a shot doing 600 px in half a second.
        ChunkFile stage = openStage();
        stage.object("enemy", kPlayX, kPlayY + 300, kind);
        return stage;
    }
    // Fires until the shot has had time to land.
    void fireAndWait() {
        fire();
        // Longer than the half second a shot needs for its whole 600 px, so a shot at any distance
        // in reach has landed.
        run(0.6f);
    }
    // Award stage 10 with its one crate just shot open in front of the player: driving into it
    // wins the stage. Null when the stage does not start.
    LevelLayer* startWithTheLastCrateOpen() {
        ChunkFile stage = openStage();
        // 200 px straight above the player's centre at (915, 315), so the shot needs no aiming and
        // driving up runs into the crate.
        stage.object("box", kPlayX + 15, kPlayY + 215);
        LevelLayer* started = startStage(10, stage);
        if (started != nullptr) {
            // The first wait lets the new crate become takeable; the second covers the shot's
            // flight, at most 200 px or about 0.17 s.
            run(0.5f);
            fire();
            run(0.5f);
        }
        return started;
    }
};

TEST_F(LevelLayerTest, EnemiesTakeTheirKindPositionAndScoreFromTheMapAndTheTable) {
    ChunkFile stage = openStage();
    // The places and kinds all differ, so a mix-up between enemies shows. The list is compared
    // index by index below, which also fixes that enemies keep the order of the map.
    stage.object("enemy", 300, 600, 0).object("enemy", 1200, 600, 3).object("enemy", 1500, 240, 2);
    ASSERT_NE(startStage(3, stage), nullptr);
    ASSERT_EQ(enemies().size(), 3u);
    const unsigned kinds[] = {1, 3, 2};
    const Vec2 places[] = {Vec2(300, 600), Vec2(1200, 600), Vec2(1500, 240)};
    for (size_t i = 0; i < 3; ++i) {
        auto* enemy = dynamic_cast<LevelTank*>(enemies()[i]);
        ASSERT_NE(enemy, nullptr);
        EXPECT_EQ(enemy->getLevelTankId(), kinds[i]) << "a type of 0 is the first enemy kind";
        EXPECT_EQ(enemy->getPosition(), places[i]);
        EXPECT_EQ(enemy->getCamp(), 1u);
    }
    EXPECT_EQ(player()->getCamp(), 0u);
    EXPECT_EQ(player()->getPosition(), playerStart());
    // The table's scores for kinds 1, 3 and 2, in map order; the enemy given as type 0 counts with
    // the 10 of kind 1.
    EXPECT_EQ(world->getEnemyScoreTotal(), 10 + 40 + 0);
    // One user for the player and one for each of the three enemies.
    EXPECT_EQ(UserManager::getInstance()->getUsers().size(), 4u);
    EXPECT_TRUE(world->getBoxes().empty());
}

TEST_F(LevelLayerTest, AnEnemyOrCrateWithoutAUsablePositionOrKindIsLoggedAndLeftOut) {
    ChunkFile enemies = openStage();
    enemies
        .object("enemy", 300, 600, 1)    // kept
        .object("enemy", 600, 600)       // no "type"
        .object("enemy", 1234, 600, 2)   // "x" is no number
        .object("enemy", 1500, 600, 3);  // kept
    std::string text = enemies.text();
    // The odd value 1234 occurs at one enemy alone, so the replacement below cannot hit another
    // one. The assertion stops the test if the map text is written differently; replace() would
    // throw on npos.
    const std::string badX = "<property name=\"x\" type=\"int\" value=\"1234\"/>";
    ASSERT_NE(text.find(badX), std::string::npos);
    text.replace(text.find(badX), badX.size(), "<property name=\"x\" value=\"left\"/>");
    engine::LogCapture log;
    ASSERT_NE(startStage(7, text), nullptr);
    // The local map named enemies hides the fixture's method, hence this->.
    ASSERT_EQ(this->enemies().size(), 2u);
    // Kinds 1 and 3 were kept; the two skipped enemies must not add to the total a kill rating is
    // measured against.
    EXPECT_EQ(world->getEnemyScoreTotal(), 10 + 40);
    EXPECT_TRUE(log.contains("stage 7 skips the enemy"));
    EXPECT_TRUE(log.contains("x=left"));
    // Identifies the other skipped enemy, the one without a type, by its x.
    EXPECT_TRUE(log.contains("x=600"));
}

TEST_F(LevelLayerTest, AStageLeftWithoutEnemiesIsWonAtOnce) {
    ChunkFile stage = openStage();
    stage.object("enemy", 600, 600);  // no "type": left out
    ASSERT_NE(startStage(2, stage), nullptr);
    // The win is found while the world ticks, not during the start, so one frame is needed.
    step(1);
    EXPECT_EQ(level->gameOvers, 1);
    EXPECT_TRUE(result().levelPassed);
    EXPECT_EQ(UserData::getInstance()->getUnlockLevel(), 3);
}

TEST_F(LevelLayerTest, AStageWhoseMapCannotBeReadIsNeverWon) {
    const std::string cut = openStage().object("enemy", 600, 600, 1).text().substr(0, 300);
    engine::LogCapture log;
    // The layer is still created for a map cut off after 300 characters, so callers have to ask
    // isPlayable() and cannot rely on a null result.
    ASSERT_NE(startStage(2, cut), nullptr);
    EXPECT_FALSE(world->isPlayable());
    EXPECT_TRUE(log.contains("stage 2 cannot be played: its map maps/level2.tmx is unusable"))
        << log.text();
    // An unreadable map yields no enemies, and a playable stage without enemies is won on its
    // first frame. Five seconds without a game over show that the two cases are kept apart.
    run(5.0f);
    EXPECT_EQ(level->gameOvers, 0);
    EXPECT_EQ(UserData::getInstance()->getUnlockLevel(), 2);

    // A second stage in the same test shows that being unplayable belongs to the one layer and
    // does not stick.
    ASSERT_NE(startStage(3, openStage().object("enemy", 600, 600, 1)), nullptr);
    EXPECT_TRUE(world->isPlayable());
}

TEST_F(LevelLayerTest, KillingEveryEnemyWinsAndScoresWhatEachVictimIsWorth) {
    ChunkFile stage = openStage();
    // The nearer enemy has 1 life and is worth 0, the farther one 2 lives and 10 points. A bullet
    // of power 5 kills either at once, and the first has to fall before a shot can reach the
    // second.
    stage.object("enemy", kPlayX, kPlayY + 200, 2).object("enemy", kPlayX, kPlayY + 400, 1);
    ASSERT_NE(startStage(4, stage), nullptr);
    fireAndWait();
    EXPECT_EQ(enemies().size(), 1u);
    EXPECT_EQ(UserManager::getInstance()->getUserByUID(player()->getUserID())->getScore(), 0)
        << "an enemy worth nothing adds nothing";
    EXPECT_EQ(level->gameOvers, 0) << "one enemy is left";
    run(0.5f);  // the gun reloads
    fireAndWait();
    EXPECT_EQ(level->gameOvers, 1);
    const ResultData& booked = result();
    EXPECT_TRUE(booked.levelPassed);
    EXPECT_EQ(booked.killScore, 10);
    EXPECT_EQ(booked.enemyScoreTotal, 10);
    // Two shots, two hits: the full accuracy rating. The player was never hit, so health is full
    // as well.
    EXPECT_EQ(booked.accuracyScore, 300);
    EXPECT_EQ(booked.healthScore, 1000);
    // Kills 10, accuracy 300, 400 for stage 4 and health 1000 make the 1710 checked below. The
    // stage's share is 100 per stage number: stage 6 gives 600 in the test of a loss.
    EXPECT_EQ(booked.levelScore, 10 + 300 + 400 + 1000);
    EXPECT_EQ(booked.medal, MEDAL_GOLD);
    EXPECT_EQ(UserData::getInstance()->getLevelStar(4), MEDAL_GOLD);
    EXPECT_EQ(UserData::getInstance()->getLevelScore(4), 1710);
    EXPECT_EQ(UserData::getInstance()->getUnlockLevel(), 5);
    step(5);
    EXPECT_EQ(level->gameOvers, 1) << "the win is booked once";
}

TEST_F(LevelLayerTest, ALossRatesNoHealthKeepsTheBestMedalAndScoreUnlocksAndPaysNothing) {
    // Written to the store directly and then loaded by init(), so the old best looks like one from
    // an earlier run.
    settings.store()->setIntegerForKey("tank_db_star_lv6", MEDAL_SILVER);
    settings.store()->setIntegerForKey("tank_db_score_lv6", 1500);
    UserData::getInstance()->init();
    // Set in memory and not saved; the zero after the reload at the end depends on that.
    UserData::getInstance()->setCoin(20);
    const int unlocked = UserData::getInstance()->getUnlockLevel();  // 7: the medal on 6
    ASSERT_NE(startStage(6, stageWithEnemyAbove(3)), nullptr);
    // Coins collected during the stage. A loss must drop them, so the save's 20 stays 20 and does
    // not become 24.
    world->setCoin(4);
    Tank* tank = player();
    // Shot down, as an enemy's last hit does: the tank is destroyed right after the result.
    while (tank->getLife() > 0) {
        tank->hurt(1);
        run(0.25f);
    }
    world->destroyTank(tank);
    EXPECT_EQ(level->gameOvers, 1);
    const ResultData& booked = result();
    EXPECT_FALSE(booked.levelPassed);
    EXPECT_EQ(booked.healthScore, 0);
    EXPECT_EQ(booked.accuracyScore, 0) << "no shot fired";
    // Nothing for kills, accuracy or health leaves the 600 of stage 6, which is below the stored
    // 1500 and must not replace it.
    EXPECT_EQ(booked.levelScore, 600);
    EXPECT_EQ(booked.enemyScoreTotal, 40);
    UserData* save = UserData::getInstance();
    EXPECT_EQ(save->getUnlockLevel(), unlocked);
    EXPECT_EQ(save->getCoin(), 20);
    EXPECT_EQ(save->getLevelStar(6), MEDAL_SILVER);
    EXPECT_EQ(save->getLevelScore(6), 1500);
    UserData* after = reload();
    EXPECT_EQ(after->getLevelStar(6), MEDAL_SILVER);
    EXPECT_EQ(after->getLevelScore(6), 1500);
    // Had the loss written the coins, the 20 held in memory would turn up here.
    EXPECT_EQ(after->getCoin(), 0) << "coins were never saved";
}

TEST_F(LevelLayerTest, ALossThatFindsTheTankStillWholeRatesNoHealthEither) {
    ASSERT_NE(startStage(6, stageWithEnemyAbove(3)), nullptr);
    // The tank still has its full life of 4, so a health rating taken from life alone would be
    // 1000. It has to depend on the stage being passed.
    world->destroyTank(player());
    EXPECT_EQ(level->gameOvers, 1);
    EXPECT_FALSE(result().levelPassed);
    EXPECT_EQ(result().healthScore, 0);
}

TEST_F(LevelLayerTest, AShotLandingAfterTheWinStillDestroysThePlayersTankAndEndsNothingAgain) {
    ASSERT_NE(startStage(4, stageWithEnemyAbove(2)), nullptr);
    Tank* tank = player();
    User* user = UserManager::getInstance()->getUserByUID(tank->getUserID());
    Tank* enemy = enemies().at(0);
    // One life left, so the single enemy shot is enough to destroy the tank.
    tank->setLife(1);
    // The enemy's shot from the side is still on its way when the player's takes it down.
    world->spawnBullet(enemy->getUserID(), 1, tank->getPosition() + Vec2(-330, 0), 90,
                       enemy->getCamp());
    fire();
    // Enough for the player's shot to cover its 285 px, about 0.24 s, but too short for the
    // enemy's.
    run(0.3f);
    ASSERT_EQ(level->gameOvers, 1);
    // If the enemy's shot had landed already, the rest would test an ordinary loss and not a hit
    // after the win.
    ASSERT_TRUE(tank->getIsValid());
    run(0.3f);
    EXPECT_FALSE(tank->getIsValid()) << "the tank hit to death dies";
    EXPECT_EQ(user->getMovingObject(), nullptr);
    EXPECT_TRUE(world->getTanks().empty());
    EXPECT_EQ(level->gameOvers, 1) << "the game is over once";
    EXPECT_TRUE(result().levelPassed);
}

TEST_F(LevelLayerTest, AwardStageCratesOpenToAShotAndAreTakenByDrivingIntoThem) {
    ChunkFile stage = openStage();
    // The first crate is 300 px straight above the player. The second lies far off to the side and
    // keeps the stage from being won when the first is taken.
    stage.object("box", kPlayX + 15, kPlayY + 315).object("box", 300, 600);
    ASSERT_NE(startStage(10, stage), nullptr);
    ASSERT_TRUE(world->isAwardLevel());
    EXPECT_TRUE(enemies().empty());
    ASSERT_EQ(world->getBoxes().size(), 2u);
    BoxObject* ahead = world->getBoxes()[0];
    run(0.5f);  // crates can be taken a moment after they are placed

    fire();
    step(1);
    ASSERT_EQ(world->getBullets().size(), 1u);
    run(0.5f);
    EXPECT_EQ(ahead->getOpenStatus(), BoxObject::kOpen);
    EXPECT_EQ(world->getBoxes().size(), 2u) << "an opened crate stays until it is taken";
    EXPECT_TRUE(world->getBullets().empty()) << "the shot is spent on the crate";

    run(0.5f);
    fire();
    // After 0.4 s the shot has flown about 480 px: beyond the crate at 300 px, yet short of its
    // 600 px reach, so it still exists to be looked at.
    run(0.4f);
    ASSERT_EQ(world->getBullets().size(), 1u) << "a second shot passes the open crate";
    EXPECT_GT(world->getBullets()[0]->getPositionY(), ahead->getPositionY());
    EXPECT_EQ(world->getCoin(), 0);

    // Two seconds of driving towards +y, time enough to cover the 300 px to the crate.
    drive(Vec2(0, -1), 120);
    EXPECT_EQ(world->getCoin(), 1);
    EXPECT_EQ(world->getBoxes().size(), 1u);
    ASSERT_EQ(level->coinsFlown.size(), 1u);
    EXPECT_EQ(level->gameOvers, 0) << "one crate is left";
}

TEST_F(LevelLayerTest, AnAwardStageIsWonOnTheLastCrateAndPaysItsCoins) {
    UserData::getInstance()->setCoin(5);
    ASSERT_NE(startWithTheLastCrateOpen(), nullptr);
    drive(Vec2(0, -1), 60);
    EXPECT_EQ(level->gameOvers, 1);
    EXPECT_TRUE(result().levelPassed);
    EXPECT_EQ(result().coins, 1);
    // The 5 was set in memory only, so reading 6 after a reload shows that the win itself saved
    // the sum.
    EXPECT_EQ(reload()->getCoin(), 6);
    EXPECT_EQ(UserData::getInstance()->getUnlockLevel(), 11);
}

// A stage result writes the stage's progress and the coins it paid: a crash at any write of
// it keeps both as they were or both as they became, never the stage without its coins.
TEST_F(LevelLayerTest, AProcessKilledAtAnyWriteOfAStageResultKeepsTheOldProgressOrTheNew) {
    // The three values one result changes together. Comparing them as a whole exposes a mix, such
    // as new coins with the old unlock.
    struct Progress {
        int coins, unlocked, medal;
        bool operator==(const Progress& other) const {
            return coins == other.coins && unlocked == other.unlocked && medal == other.medal;
        }
    };
    // Reads through a reopened store, so what counts is what was written and not what UserData
    // still holds.
    auto stored = [this] {
        UserData* save = reload();
        return Progress{save->getCoin(), save->getUnlockLevel(), save->getLevelStar(10)};
    };
    // Stage 1 is what an empty store has unlocked. The 10 set for playing is in memory only and
    // must not show up here before the result is written.
    const Progress before{5, 1, 0};
    // Each run forks from here, so the world is always the same; only the store is laid down
    // again.
    ASSERT_NE(startWithTheLastCrateOpen(), nullptr);
    const int kills = killAtEveryWrite(
        [&] {
            settings.reopen();
            const std::string file = engine::FileUtils::getInstance()->getWritablePath() +
                                     engine::UserDefault::kFileName;
            // The names ending in -wal and -shm are SQLite's side files; they go with the database
            // so that nothing of the previous run's store is left.
            for (const char* suffix : {"", "-wal", "-shm"}) {
                std::remove((file + suffix).c_str());
            }
            UserData* save = reload();
            save->setCoin(before.coins);
            save->saveCoin();
            ASSERT_EQ(stored(), before);
            // As the stage selection left them when the stage started.
            save->setUnlockLevel(10);
            save->setCurLevel(10);
            // Reopens the store alone: init() is not called, so the two values just set survive.
            settings.reopen();
        },
        [&] { settings.store()->hasKey("tank_db_coin"); }, [&] { drive(Vec2(0, -1), 60); },
        [&](bool killed) {
            const Progress now = stored();
            // The medal's exact grade is left open: any from 1 up is accepted, while a medal of 0
            // is compared with 1 and fails. One crate turns 5 coins into 6, and clearing stage 10
            // unlocks 11.
            const Progress after{6, 11, now.medal >= 1 ? now.medal : 1};
            if (killed) {
                EXPECT_TRUE(now == before || now == after)
                    << now.coins << " coins, stage " << now.unlocked << " unlocked, medal "
                    << now.medal;
            } else {
                EXPECT_EQ(now, after);
            }
        });
    // Guards against an empty pass: with no writes to kill at, the check for killed runs would
    // have had nothing to look at.
    EXPECT_GT(kills, 1) << "the result never reached the disk";
}

TEST_F(LevelLayerTest, ClearingStage40UnlocksNothingBeyondIt) {
    // Stage 40 is already unlocked, so a plain "stage plus one" would show up as 41, in memory or
    // after the reload.
    settings.store()->setIntegerForKey("tank_db_unlocklevel", 40);
    UserData::getInstance()->init();
    ASSERT_NE(startStage(40, openStage()), nullptr);  // an award stage without crates
    step(1);
    EXPECT_EQ(level->gameOvers, 1);
    EXPECT_TRUE(result().levelPassed);
    EXPECT_EQ(UserData::getInstance()->getUnlockLevel(), 40);
    EXPECT_EQ(reload()->getUnlockLevel(), 40);
}

TEST_F(LevelLayerTest, NothingIsToppedUpAndNoEnemyComesBack) {
    ASSERT_NE(startStage(8, stageWithEnemyAbove(1)), nullptr);
    // Three seconds before and after the kill give pickups or a replacement enemy time to appear.
    run(3.0f);
    EXPECT_TRUE(world->getPowerObjects().empty());
    EXPECT_TRUE(world->getMedikitObjects().empty());
    EXPECT_TRUE(world->getBulletBoxObjects().empty());
    fireAndWait();
    run(3.0f);
    EXPECT_TRUE(enemies().empty());
}

}  // namespace
