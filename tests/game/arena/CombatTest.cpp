#include <gtest/gtest.h>

#include <cmath>

#include "engine/2d/TMXLayer.h"
#include "game/ArenaFixture.h"
#include "utils/InfoBarNode.h"
#include "world/Bullet.h"
#include "world/PickupObject.h"

namespace {

constexpr int kBreakable = 5;
constexpr int kSolid = 3;

// Tanks placed by hand on an unticked world that runs; shots are spawned as a tank's fire
// would spawn them.
class CombatTest : public ArenaFixture {
protected:
    void SetUp() override {
        ArenaFixture::SetUp();
        writeArena(chunk());
        ASSERT_NE(createLayer(mode(), false), nullptr);
        layer->setGameStatus(BattleLayer::kStatusRunning);
    }
    virtual ChunkFile chunk() const { return openChunk(); }
    virtual EGameMode mode() const { return MODE_ARENA_TIMED; }

    Bullet* shoot(Tank* from, EBulletType type, float rotation) {
        User* owner = userOf(from);
        owner->setOwnerBulletCount(type, 1);
        owner->setCurBulletType(type);
        return layer->spawnBullet(owner->getUID(), from->getObjLevel(), from->getPosition(),
                                  rotation, from->getCamp());
    }
    int gidAt(int column, int rowFromBottom) const {
        return static_cast<int>(layer->getTileMap()->getTerrainLayer(0)->getTileGIDAt(
            column, kChunkH - 1 - rowFromBottom));
    }
    // Far enough apart that the two tanks do not touch, close enough for a bullet to fly
    // between them in a few frames.
    static engine::Vec2 above(const Tank* tank, float gap) {
        return tank->getPosition() + engine::Vec2(0, gap);
    }
};

TEST_F(CombatTest, ABulletHurtsEveryTankButItsOwnersSide) {
    Tank* shooter = addTank({960, 500});
    Tank* target = addTank(above(shooter, 200));
    battle->radarPoint = target->getPosition();
    Bullet* first = shoot(shooter, BULLET_ORDINARY, 0);
    Bullet* second =
        layer->spawnBullet(shooter->getUserID(), 1, first->getPosition(), 0, shooter->getCamp());
    step(2);
    EXPECT_EQ(shooter->getLife(), 3);
    EXPECT_EQ(layer->getBullets().size(), 2u);  // one side's bullets pass each other
    run(0.3f);
    EXPECT_EQ(target->getLife(), 2);  // the second bullet came within the hurt pause
    EXPECT_TRUE(layer->getBullets().empty());
    EXPECT_EQ(played(AUDIO_HIT_TANK), 2);
    (void)second;
}

TEST_F(CombatTest, AHitInTheHurtPauseOrOnAProtectedTankIsSpentForNothing) {
    Tank* shooter = addTank({960, 500});
    Tank* paused = addTank(above(shooter, 100));
    paused->hurt(1);
    shoot(shooter, BULLET_ORDINARY, 0);
    run(0.15f);  // 50 px to fly
    EXPECT_TRUE(layer->getBullets().empty());
    EXPECT_EQ(paused->getLife(), 2);

    Tank* guarded = addTank({300, 700}, 1, true, 5.0f);
    Tank* other = addTank({300, 500});
    shoot(other, BULLET_ORDINARY, 0);
    run(0.5f);
    EXPECT_TRUE(layer->getBullets().empty());
    EXPECT_EQ(guarded->getLife(), 3);
}

class LaserTest : public CombatTest {
protected:
    // Across the laser's way up column 32 (x 960): a breakable tile at row 18 and a solid one
    // at row 23.
    ChunkFile chunk() const override {
        return openChunk().ground(32, 18, kBreakable).ground(32, 23, kSolid);
    }
};

TEST_F(LaserTest, ALaserPassesThroughSeveralTanksAndPastWallsBreakingWhatBreaks) {
    Tank* shooter = addPlayer({960, 400});
    std::vector<Tank*> targets = {addTank({960, 490}), addTank({960, 650}), addTank({960, 800})};
    Bullet* laser = shoot(shooter, BULLET_LASER, 0);
    ASSERT_EQ(laser->getBulletType(), BULLET_LASER);
    laser->retain();
    run(0.6f);
    for (Tank* target : targets) {
        EXPECT_EQ(target->getLife(), 2);  // once each, however many frames it crossed
    }
    EXPECT_EQ(gidAt(32, 18), 0);
    EXPECT_EQ(gidAt(32, 23), kSolid);  // power 1 does not break steel
    EXPECT_GT(laser->getPositionY(), 800);
    EXPECT_FALSE(laser->getIsValid());
    laser->release();
}

TEST_F(CombatTest, AnExplosiveHitDamagesItsTargetOnceAndTheNeighboursInTheBlast) {
    Tank* shooter = addPlayer({960, 400});
    Tank* target = addTank({960, 650});
    // The bullet bursts where it touched the target, a radius below its centre, and the blast
    // reaches three bullet radii plus the radius of each tank it finds.
    const engine::Vec2 burst = target->getPosition() - engine::Vec2(0, target->getCollisionR());
    const float blast = 3 * Bullet::create(layer, 1, BULLET_BOOM)->getCollisionR();
    Tank* near = addTank(burst + engine::Vec2(blast + target->getCollisionR() - 5, 0));
    Tank* far = addTank(burst - engine::Vec2(blast + target->getCollisionR() + 5, 0));
    Bullet* bullet = shoot(shooter, BULLET_BOOM, 0);
    ASSERT_EQ(bullet->getBulletType(), BULLET_BOOM);
    bullet->retain();
    run(0.5f);
    EXPECT_FALSE(bullet->getIsValid());
    EXPECT_EQ(bullet->getPosition(), burst);
    EXPECT_EQ(target->getLife(), 2);
    EXPECT_EQ(near->getLife(), 2);
    EXPECT_EQ(far->getLife(), 3);
    EXPECT_EQ(shooter->getLife(), 3);
    EXPECT_EQ(layer->getHits(), 3);  // the direct hit and both tanks in the blast
    bullet->release();
}

TEST_F(CombatTest, ABulletRunningOutOfTimeVanishesWithoutABlast) {
    Tank* shooter = addTank({960, 300});
    Bullet* bullet = shoot(shooter, BULLET_BOOM, 0);
    bullet->retain();
    Tank* bystander = addTank({960 + shooter->getCollisionR() * 3, 300 + 300});
    run(0.6f);
    EXPECT_FALSE(bullet->getIsValid());
    EXPECT_EQ(bullet->getParent(), nullptr);
    EXPECT_NEAR(bullet->getPositionY(), 600, 10);  // 300 px of range
    EXPECT_EQ(bystander->getLife(), 3);
    EXPECT_EQ(layer->getEffectLayer()->getChildrenCount(), 0u);  // the muzzle flash is over
    bullet->release();
}

TEST_F(CombatTest, HostileBulletsStopEachOtherAndALaserSweepsThemAway) {
    Tank* a = addTank({300, 300});
    Tank* b = addTank({1620, 1140});
    struct Case {
        EBulletType first, second;
        bool firstSurvives, secondSurvives;
    };
    const Case cases[] = {
        {BULLET_ORDINARY, BULLET_ORDINARY, false, false},
        {BULLET_LASER, BULLET_ORDINARY, true, false},
        {BULLET_LASER, BULLET_LASER, true, true},
    };
    for (const Case& c : cases) {
        Bullet* first = layer->spawnBullet(a->getUserID(), 1, {900, 700}, 0, a->getCamp());
        first->setBulletType(c.first);
        Bullet* second = layer->spawnBullet(b->getUserID(), 1, {900, 700}, 180, b->getCamp());
        second->setBulletType(c.second);
        first->retain();
        second->retain();
        step(1);  // the first one moves first and meets the other
        EXPECT_EQ(first->getIsValid(), c.firstSurvives) << c.first << "/" << c.second;
        EXPECT_EQ(second->getIsValid(), c.secondSurvives) << c.first << "/" << c.second;
        first->release();
        second->release();
        run(1.0f);
    }
}

// Wherever on the field bullets meet, a bullet stops at the oldest hostile one
// it touches, even after bullets beside them have come and gone.
TEST_F(CombatTest, ABulletStopsAtTheOldestHostileBulletItTouchesAnywhere) {
    Tank* a = addTank({300, 300});
    Tank* b = addTank({1620, 1140});
    const engine::Vec2 places[] = {{900, 700}, {128, 128}, {256, 511}, {1151.5f, 640}};
    for (const engine::Vec2& at : places) {
        Bullet* gone = layer->spawnBullet(a->getUserID(), 1, at, 0, a->getCamp());
        Bullet* own = layer->spawnBullet(a->getUserID(), 1, at, 0, a->getCamp());
        Bullet* older = layer->spawnBullet(b->getUserID(), 1, at, 180, b->getCamp());
        Bullet* younger = layer->spawnBullet(b->getUserID(), 1, at, 180, b->getCamp());
        layer->destroyBullet(gone, false);
        for (Bullet* bullet : {own, older, younger}) {
            bullet->retain();
        }
        step(1);
        EXPECT_FALSE(own->getIsValid()) << at.x << "," << at.y;
        EXPECT_FALSE(older->getIsValid()) << at.x << "," << at.y;
        EXPECT_TRUE(younger->getIsValid()) << at.x << "," << at.y;
        for (Bullet* bullet : {own, older, younger}) {
            bullet->release();
        }
        run(1.0f);
    }
}

// A bullet finds a tank wherever it was put after it came, also just past a cell's border,
// and by the size it grew to: the bullet's side overlaps the tank's by a pixel.
TEST_F(CombatTest, ABulletFindsATankWhereverItWasPutAndHoweverItGrew) {
    Tank* shooter = addTank({300, 1140});
    struct Case {
        engine::Vec2 at;
        int levelsGained;
    };
    const Case cases[] = {{{641, 400}, 2}, {{960, 720}, 0}, {{1151.5f, 1000}, 1}, {{128, 128}, 0}};
    const float halfWidth = Bullet::create(layer, 1, BULLET_ORDINARY)->getBoxRect().size.width / 2;
    for (const Case& c : cases) {
        Tank* target = addTank({1620, 1140});
        target->doUpgrade(c.levelsGained);
        target->setPosition(c.at);
        const float side = c.at.x - target->getCollisionR() + 1.0f;
        const engine::Vec2 from(side - halfWidth, c.at.y - 100.0f);
        layer->spawnBullet(shooter->getUserID(), 1, from, 0, shooter->getCamp());
        run(0.5f);
        EXPECT_EQ(target->getLife(), target->getMaxLife() - 1) << c.at.x << "," << c.at.y;
        EXPECT_TRUE(layer->getBullets().empty()) << c.at.x << "," << c.at.y;
        layer->destroyTank(target);
        run(2.5f);
    }
}

// A grinding tank's step meets two tanks at once: the older one decides, whether it stops the
// step or is ground through, wherever the younger one stands.
TEST_F(CombatTest, AGrindingStepIsDecidedByTheOlderOfTwoTanksItMeets) {
    struct Case {
        int olderLevel, youngerLevel;
        bool olderStays, youngerStays;
    };
    const Case cases[] = {{3, 1, true, true}, {1, 3, false, true}};
    for (const Case& c : cases) {
        Tank* ram = addTank({960, 720}, 3);
        // Beside each other above it, the older to the right, both out of reach of the ram
        // until it steps up.
        const auto placeFor = [](int level) {
            return level == 1 ? engine::Vec2(50, 70) : engine::Vec2(55, 75);
        };
        const engine::Vec2 olderAt = placeFor(c.olderLevel);
        const engine::Vec2 youngerAt = placeFor(c.youngerLevel);
        Tank* older = addTank(ram->getPosition() + olderAt, c.olderLevel);
        Tank* younger =
            addTank(ram->getPosition() + engine::Vec2(-youngerAt.x, youngerAt.y), c.youngerLevel);
        ram->doCommand(CMD_MOVE, {0, -1}, kFrame);
        EXPECT_EQ(older->getIsValid(), c.olderStays) << c.olderLevel << " then " << c.youngerLevel;
        EXPECT_EQ(younger->getIsValid(), c.youngerStays)
            << c.olderLevel << " then " << c.youngerLevel;
        for (Tank* tank : {ram, older, younger}) {
            layer->destroyTank(tank);
        }
        run(2.5f);
    }
}

TEST_F(CombatTest, BulletsStandStillOnceTheSceneIsClosed) {
    Tank* shooter = addTank({960, 300});
    Bullet* bullet = shoot(shooter, BULLET_ORDINARY, 0);
    battle->status = BATTLE_SCENE_CLOSED;
    run(1.0f);
    EXPECT_TRUE(bullet->getIsValid());
    EXPECT_EQ(bullet->getPosition(), engine::Vec2(960, 300));
}

TEST_F(CombatTest, AGrindingTankRamsLowerLevelsAndIsStoppedByEqualsAndTheProtected) {
    struct Case {
        int attacker, victim;
        bool protectedVictim;
        bool destroyed;
    };
    const Case cases[] = {
        {2, 1, false, true},   // level 2 grinds
        {3, 1, false, true},   //
        {2, 2, false, false},  // equal levels
        {1, 1, false, false},  // level 1 does not grind
        {3, 2, true, false},   // spawn protection
    };
    for (const Case& c : cases) {
        Tank* ram = addTank({960, 720}, c.attacker);
        Tank* victim = addTank({}, c.victim, true, c.protectedVictim ? 5.0f : 0.0f);
        victim->setPosition(above(ram, ram->getCollisionR() + victim->getCollisionR() + 2));
        const int blocked = ram->doCommand(CMD_MOVE, {0, -1}, kFrame);
        EXPECT_EQ(!victim->getIsValid(), c.destroyed) << c.attacker << " on " << c.victim;
        EXPECT_EQ(blocked != 0, !c.destroyed) << c.attacker << " on " << c.victim;
        // Through the victim in the same step, or not at all.
        EXPECT_FLOAT_EQ(ram->getPositionY(), c.destroyed ? 720 + ram->getSpeed() * kFrame : 720)
            << c.attacker << " on " << c.victim;
        EXPECT_EQ(userOf(ram)->getKills(), c.destroyed ? 1 : 0);
        layer->destroyTank(ram);
        layer->destroyTank(victim);
        run(2.5f);
    }
}

TEST_F(CombatTest, OverlappingTanksArePushedApart) {
    Tank* a = addTank({960, 720});
    Tank* b = addTank({960, 730});
    a->doCommand(CMD_TURN, {0, -1}, kFrame);
    // Straight away from the other by the depth of the overlap as the squares give it.
    const float reach = a->getCollisionR() + b->getCollisionR();
    EXPECT_FLOAT_EQ(a->getPositionX(), 960);
    EXPECT_FLOAT_EQ(a->getPositionY(), 720 - std::sqrt(reach * reach - 100));

    Tank* c = addTank({300, 300});
    Tank* d = addTank({300, 300});  // the very same place
    c->doCommand(CMD_TURN, {0, -1}, kFrame);
    EXPECT_FLOAT_EQ(c->getPosition().distance(d->getPosition()), reach);
}

TEST_F(CombatTest, APushStopsAtTheEdgeMarginSoTheTankCanComeBack) {
    Tank* low = addTank({960, 40});
    Tank* above = addTank({960, 80});  // a newcomer spawned half over it
    low->doCommand(CMD_TURN, {0, 1}, kFrame);
    EXPECT_FLOAT_EQ(low->getPositionY(), TileMap::kEdgeMargin);
    layer->destroyTank(above);
    low->doCommand(CMD_MOVE, {0, -1}, kFrame);
    EXPECT_GT(low->getPositionY(), TileMap::kEdgeMargin);
}

class WallPushTest : public CombatTest {
protected:
    // A solid block of two by two tiles, x and y 360 to 420.
    ChunkFile chunk() const override {
        return openChunk()
            .ground(12, 12, kSolid)
            .ground(13, 12, kSolid)
            .ground(12, 13, kSolid)
            .ground(13, 13, kSolid);
    }
};

TEST_F(WallPushTest, APushStopsAtBlockingTerrainAsItDoesAtTheEdgeMargin) {
    Tank* pushed = addTank({465, 465});
    Tank* other = addTank({475, 475});  // the push points straight at the block
    const float reach = pushed->getCollisionR() + other->getCollisionR();
    ASSERT_GT(std::sqrt(reach * reach - 200.0f) / std::sqrt(2.0f), 45.0f);  // far enough in
    pushed->doCommand(CMD_TURN, {0, -1}, kFrame);
    EXPECT_FALSE(layer->getTileMap()->blocksAt(pushed->getPosition()));
    EXPECT_GT(pushed->getPositionX(), 420.0f);
    EXPECT_GT(pushed->getPositionY(), 420.0f);
    EXPECT_LT(pushed->getPositionX(), 465.0f);  // as far as the block lets it

    layer->destroyTank(other);
    const engine::Vec2 before = pushed->getPosition();
    pushed->doCommand(CMD_MOVE, {0, -1}, kFrame);  // up, away from the block: free
    EXPECT_GT(pushed->getPositionY(), before.y);
}

class GrindTest : public CombatTest {
protected:
    // A solid tile and a breakable one straight above the two test tanks.
    ChunkFile chunk() const override {
        return openChunk().ground(10, 12, kSolid).ground(50, 12, kBreakable);
    }
};

TEST_F(GrindTest, FromLevelFiveAGrindingTankPloughsThroughTerrainAndBelowIsStopped) {
    // Tile (10, 12) spans x 300..330 and y 360..390.
    Tank* strong = addTank({315, 360 - 100}, 5);
    Tank* weak = addTank({1515, 360 - 100}, 4);
    ASSERT_TRUE(strong->getIsGrind());
    ASSERT_TRUE(weak->getIsGrind());
    for (int i = 0; i < 60; ++i) {
        strong->doCommand(CMD_MOVE, {0, -1}, kFrame);
        weak->doCommand(CMD_MOVE, {0, -1}, kFrame);
    }
    EXPECT_EQ(gidAt(10, 12), 0);
    EXPECT_GT(strong->getPositionY(), 390);
    EXPECT_EQ(gidAt(50, 12), kBreakable);
    EXPECT_LT(weak->getPositionY(), 360);
}

TEST_F(CombatTest, KillsCarryTheKillersStreakAndDeathsResetIt) {
    Tank* killer = addTank({300, 300});
    User* k = userOf(killer);
    std::vector<User*> victims;
    for (int i = 0; i < 4; ++i) {
        victims.push_back(userOf(addTank({960, 300.0f + 200 * i})));
    }
    for (int i = 0; i < 3; ++i) {
        layer->updateKDA(k->getUID(), victims[i]->getUID());
    }
    layer->updateKDA(victims[3]->getUID(), k->getUID());
    layer->updateKDA(victims[3]->getUID(), k->getUID());
    layer->updateKDA(k->getUID(), victims[0]->getUID());
    ASSERT_EQ(battle->killTips.size(), 6u);
    const int combos[] = {1, 2, 3, 1, 2, 1};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(battle->killTips[i].combo, combos[i]) << i;
    }
    EXPECT_EQ(battle->killTips[0].killerName, k->getName());
    EXPECT_EQ(battle->killTips[0].victimName, victims[0]->getName());
    EXPECT_EQ(k->getKills(), 4);
    EXPECT_EQ(k->getDeaths(), 2);
    EXPECT_EQ(k->getKDA(), 2);
    EXPECT_EQ(victims[1]->getKDA(), -1);
    EXPECT_EQ(victims[0]->getKDA(), -2);
    EXPECT_EQ(victims[0]->getCombo(), 0);
    EXPECT_EQ(battle->rankUpdates, 6);
    EXPECT_EQ(UserManager::getInstance()->getUsers().front(), victims[3]);  // kda 2 and 2, first
}

TEST_F(CombatTest, ADestroyedTankDropsItsExperienceAndItsParticipantWaits) {
    Tank* tank = addTank({960, 720}, 2);
    User* user = userOf(tank);
    layer->destroyTank(tank);
    EXPECT_FALSE(tank->getIsValid());
    EXPECT_EQ(user->getMovingObject(), nullptr);
    EXPECT_FALSE(user->getNeedRemove());             // the timed arena brings it back
    EXPECT_EQ(layer->getPowerObjects().size(), 3u);  // row 2 drops 3
    EXPECT_TRUE(layer->getTanks().empty());
    EXPECT_EQ(battle->gameOvers, 0);
}

class EliminationTest : public CombatTest {
protected:
    EGameMode mode() const override { return MODE_ARENA_ELIMINATION; }
};

TEST_F(EliminationTest, ThePlayersDestructionEndsTheBattleAndTheRecordLeavesAtTheNextTick) {
    Tank* tank = addPlayer({960, 720});
    User* player = layer->getPlayer();
    player->retain();
    Tank* bot = addTank({300, 300});
    layer->destroyTank(tank);
    EXPECT_EQ(battle->gameOvers, 1);
    EXPECT_EQ(layer->getGameStatus(), BattleLayer::kStatusPlayerDown);
    EXPECT_EQ(layer->getPlayer(), nullptr);
    EXPECT_TRUE(player->getNeedRemove());
    EXPECT_EQ(UserManager::getInstance()->getUsers().size(), 2u);
    UserManager::getInstance()->tick(kFrame);
    EXPECT_EQ(UserManager::getInstance()->getUsers().size(), 1u);
    EXPECT_EQ(layer->doCommand(CMD_MOVE, {0, 1}, kFrame), 0);
    layer->destroyTank(bot);
    EXPECT_TRUE(userOf(bot)->getNeedRemove());
    player->release();
}

TEST_F(CombatTest, InTheTimedArenaThePlayerIsDownButStaysForTheRevive) {
    Tank* tank = addPlayer({960, 720});
    User* player = layer->getPlayer();
    layer->destroyTank(tank);
    EXPECT_EQ(battle->gameOvers, 1);
    EXPECT_EQ(layer->getPlayer(), player);
    EXPECT_FALSE(player->getNeedRemove());
    UserManager::getInstance()->tick(kFrame);
    EXPECT_EQ(UserManager::getInstance()->getUsers().size(), 1u);
}

TEST_F(CombatTest, HittingThePlayerShakesTheScene) {
    Tank* player = addPlayer({960, 720});
    Tank* enemy = addTank(above(player, 200));
    scene->setPosition(30, 30);
    shoot(enemy, BULLET_ORDINARY, 180);
    run(0.3f);
    EXPECT_EQ(player->getLife(), 2);
    EXPECT_LE(std::abs(scene->getPositionX()), 4);  // put back to (0, 0) before shaking
    EXPECT_LE(std::abs(scene->getPositionY()), 4);
    EXPECT_EQ(layer->getHits(), 0);  // not the player's hit
}

TEST_F(CombatTest, TheCoinRewardCountsKillsAgainstTheKillsRankAndTheLevel) {
    struct Case {
        int playerKills;
        std::vector<int> otherKills;
        int level;
        int killsRank;
        int reward;
    };
    const Case cases[] = {
        {5, {4, 3, 2, 1, 0, 0, 0, 0, 0}, 3, 1, 153},
        {0, {1, 1, 1, 1, 1, 1, 1, 1, 1}, 2, 10, 12},
    };
    for (const Case& c : cases) {
        UserManager::getInstance()->closeGame();
        UserManager::getInstance()->setBattleScene(battle.get());
        Tank* tank = addPlayer({960, 720}, c.level);
        layer->getPlayer()->setKills(c.playerKills);
        float y = 100;
        for (int kills : c.otherKills) {
            userOf(addTank({300, y += 120}))->setKills(kills);
        }
        layer->tick(kFrame);  // the player's level is read every tick
        battle->countdownSec = 42;
        UserData* save = UserData::getInstance();
        save->setCoin(100);
        layer->doCalResult();
        EXPECT_EQ(save->getCoin(), 100 + c.reward) << c.reward;
        EXPECT_EQ(save->getBattleResult().coins, c.reward);
        EXPECT_EQ(save->getBattleResult().killsRank, c.killsRank);
        EXPECT_EQ(save->getBattleResult().kills, c.playerKills);
        EXPECT_EQ(save->getBattleResult().countdownSec, 42);
        EXPECT_EQ(save->getBattleResult().gameMode, MODE_ARENA_TIMED);
        save->setCoin(0);
        save->init();  // what was saved comes back
        EXPECT_EQ(save->getCoin(), 100 + c.reward);
        (void)tank;
    }
}

}  // namespace
