/*
 * Tests the battle layer against a fake scene that records rank, game over and ammunition updates.
 * A test creates the layer first, since the other helpers work on it, then either calls gameStart
 * for a full battle or places tanks and pickups by hand at known points. Frames advance with step
 * or run, after which the layer's lists are read back. Tanks and participants are separate objects
 * joined by user id, so several tests check what happens when one exists without the other.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/2d/Scale9Sprite.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "game/ArenaFixture.h"
#include "utils/InfoBarNode.h"
#include "world/Bullet.h"
#include "world/BulletBoxObject.h"
#include "world/PickupObject.h"

namespace {

// Adds nothing to ArenaFixture; it groups these tests under a name and is the base for the respawn
// tests.
class BattleLayerTest : public ArenaFixture {};

TEST_F(BattleLayerTest, ABattleStartsWithTenTanksAndEveryPickupAtItsBound) {
    // Stored before the battle starts, because the player's four laser rounds are taken from here.
    UserData::getInstance()->setBulletCount(BULLET_LASER, 4);
    ASSERT_NE(createLayer(), nullptr);
    EXPECT_EQ(layer->getGameStatus(), BattleLayer::kStatusCreated);
    layer->gameStart();
    EXPECT_EQ(layer->getGameStatus(), BattleLayer::kStatusRunning);
    EXPECT_EQ(layer->getTanks().size(), 10u);
    EXPECT_EQ(UserManager::getInstance()->getUsers().size(), 10u);
    EXPECT_EQ(layer->getPowerObjects().size(), 100u);
    EXPECT_EQ(layer->getMedikitObjects().size(), 10u);
    EXPECT_EQ(layer->getBulletBoxObjects().size(), 10u);
    // Ten participants join, yet the rank list is refreshed once for all of them and not once per
    // tank.
    EXPECT_EQ(battle->rankUpdates, 1);

    User* player = layer->getPlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->getName(), "Ada");
    EXPECT_EQ(player->getOwnerBulletCount(BULLET_LASER), 4);
    Tank* tank = layer->getPlayerTank();
    // The player's tank is first in the list, which is why back() below can stand for a computer
    // tank.
    EXPECT_EQ(tank, layer->getTanks().front());
    EXPECT_EQ(tank->getInfoBar()->getBarFill()->getColor(), engine::Color3B::white());
    EXPECT_EQ(tank->getInfoBar()->getName(), "Ada");
    // A set drops duplicates, so ten entries mean ten different camps.
    std::set<uint64_t> camps;
    for (Tank* each : layer->getTanks()) {
        EXPECT_EQ(each->getObjLevel(), 1);
        EXPECT_TRUE(each->getInvincible());
        camps.insert(each->getCamp());
    }
    EXPECT_EQ(camps.size(), 10u);  // every tank for itself

    // One frame past two seconds the computer tanks are vulnerable while the player is still
    // protected; another two seconds end the player's protection as well.
    run(2.0f + kFrame);  // the computer tanks' protection ends first
    EXPECT_TRUE(tank->getInvincible());
    EXPECT_FALSE(layer->getTanks().back()->getInvincible());
    run(2.0f);
    EXPECT_FALSE(tank->getInvincible());
}

TEST_F(BattleLayerTest, CommandsReachThePlayersTankOnlyWhileTheBattleRuns) {
    ASSERT_NE(createLayer(), nullptr);
    Tank* tank = addPlayer({960, 720});
    // The layer is created but not running, so the command is answered with 0 and the tank stays.
    // The same command moves it once the status allows: y -1 points up the map, from 720 to 725 in
    // one frame.
    EXPECT_EQ(layer->doCommand(CMD_MOVE, {0, -1}, kFrame), 0);
    EXPECT_EQ(tank->getPosition(), engine::Vec2(960, 720));
    // Setting the status directly gets a running battle without gameStart bringing in the other
    // nine tanks.
    layer->setGameStatus(BattleLayer::kStatusRunning);
    layer->doCommand(CMD_MOVE, {0, -1}, kFrame);
    EXPECT_FLOAT_EQ(tank->getPositionY(), 725);
    layer->setPlayer(nullptr);
    EXPECT_EQ(layer->doCommand(CMD_DASH, {}, kFrame), 0);
}

TEST_F(BattleLayerTest, TheCameraFollowsThePlayerWithinItsBoundsAndWaitsWhileThePlayerIsDown) {
    ASSERT_NE(createLayer(), nullptr);
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    // The limits mirror each other: the visible origin plus 400 on one side, minus both on the
    // other.
    EXPECT_EQ(layer->getCameraMax(), origin + engine::Vec2(400, 400));
    EXPECT_EQ(layer->getCameraMin(), engine::Vec2(0, 0) - origin - engine::Vec2(400, 400));

    // Centring a tank at x 31 would need the layer moved further than its limit. After two seconds
    // it must have come within 1 of the limit without passing it.
    Tank* tank = addPlayer({31, 720});  // on the map's left edge
    run(2.0f);
    EXPECT_LE(layer->getPositionX(), origin.x + 400);
    EXPECT_NEAR(layer->getPositionX(), origin.x + 400, 1);
    EXPECT_NEAR(layer->getPositionY(), 0, 1);  // the player is at the height of the centre
    EXPECT_EQ(layer->getCameraTarget(), tank);

    layer->setGameStatus(BattleLayer::kStatusRunning);
    layer->destroyTank(tank);
    EXPECT_EQ(layer->getCameraTarget(), nullptr);
    // With the player's tank gone there is no target, and the camera must hold this position
    // instead of jumping elsewhere.
    const engine::Vec2 still = layer->getPosition();
    run(1.0f);
    EXPECT_EQ(layer->getPosition(), still);

    ASSERT_TRUE(layer->doRevivalPlayer());
    // Wherever the revival put it, the tank now stands where the camera must move to show it.
    layer->getPlayerTank()->setPosition(1620, 1140);
    run(0.1f);
    // The camera takes up the new tank by itself; the test never sets a target.
    EXPECT_EQ(layer->getCameraTarget(), layer->getPlayerTank());
    EXPECT_NE(layer->getPosition(), still);
}

TEST_F(BattleLayerTest, ARevivedPlayerKeepsTheRecordAndGetsTwoSecondsOfProtection) {
    ASSERT_NE(createLayer(), nullptr);
    // A revival is refused in two cases: when there is no player at all, and below when the
    // player's tank is still alive.
    EXPECT_FALSE(layer->doRevivalPlayer());  // no player
    Tank* tank = addPlayer({960, 720});
    EXPECT_FALSE(layer->doRevivalPlayer());  // the player still has a tank
    User* player = layer->getPlayer();
    // A value to recognise the record by: the revival replaces the tank, but the participant and
    // these kills must stay.
    player->setKills(3);
    layer->setGameStatus(BattleLayer::kStatusRunning);
    layer->destroyTank(tank);
    EXPECT_EQ(layer->getGameStatus(), BattleLayer::kStatusPlayerDown);
    ASSERT_TRUE(layer->doRevivalPlayer());
    EXPECT_EQ(layer->getGameStatus(), BattleLayer::kStatusRunning);
    Tank* revived = layer->getPlayerTank();
    ASSERT_NE(revived, nullptr);
    // The revived player drives a new object, so a tank pointer taken before the revival must be
    // fetched again.
    EXPECT_NE(revived, tank);
    EXPECT_EQ(player->getKills(), 3);
    EXPECT_EQ(revived->getUserID(), player->getUID());
    EXPECT_EQ(revived->getInfoBar()->getName(), "Ada");
    EXPECT_EQ(revived->getInfoBar()->getBarFill()->getColor(), engine::Color3B::white());
    // One frame short of two seconds the protection still holds, and the next frame ends it.
    run(2.0f - kFrame);
    EXPECT_TRUE(revived->getInvincible());
    step(1);
    EXPECT_FALSE(revived->getInvincible());
}

// Kills every computer tank once and runs the spawn decisions for a while.
class RespawnTest : public BattleLayerTest {
protected:
    void killEveryBot() {
        // Walks a copy, because destroyTank takes tanks out of the list being walked.
        for (Tank* tank : std::vector<Tank*>(layer->getTanks())) {
            if (tank != layer->getPlayerTank()) {
                // The kill is credited before the tank is destroyed, while the victim's tank and
                // participant are both still in place.
                layer->updateKDA(layer->getPlayer()->getUID(), tank->getUserID());
                layer->destroyTank(tank);
            }
        }
    }
};

TEST_F(RespawnTest, InTheTimedArenaADestroyedBotComesBackWithItsNameAndRecord) {
    ASSERT_NE(createLayer(MODE_ARENA_TIMED), nullptr);
    layer->gameStart();
    // Names by id as they were before the kills, to tell a returning participant from a new one.
    std::map<unsigned, std::string> names;
    for (User* user : UserManager::getInstance()->getUsers()) {
        names[user->getUID()] = user->getName();
    }
    killEveryBot();
    EXPECT_EQ(layer->getTanks().size(), 1u);
    run(40.0f);  // nine spawn decisions of at most 3 s each, and some to spare
    EXPECT_EQ(layer->getTanks().size(), 10u);
    ASSERT_EQ(UserManager::getInstance()->getUsers().size(), 10u);
    for (User* user : UserManager::getInstance()->getUsers()) {
        // Checked first, because reading names with an unknown id would insert an empty entry.
        ASSERT_EQ(names.count(user->getUID()), 1u);
        EXPECT_EQ(user->getName(), names[user->getUID()]);
        ASSERT_NE(user->getMovingObject(), nullptr);
        EXPECT_EQ(user->getMovingObject()->getUserID(), user->getUID());
        if (user != layer->getPlayer()) {
            EXPECT_EQ(user->getDeaths(), 1);
            // The single death counts as -1 in this figure.
            EXPECT_EQ(user->getKDA(), -1);
        }
    }
    // Nine computer tanks, one kill credited for each.
    EXPECT_EQ(layer->getPlayer()->getKills(), 9);
}

TEST_F(RespawnTest, InTheEliminationArenaNewcomersTakeTheDestroyedBotsPlaces) {
    ASSERT_NE(createLayer(MODE_ARENA_ELIMINATION), nullptr);
    layer->gameStart();
    // The first participants' ids; any that turned up again after the kills would mean a bot had
    // come back, which this mode does not do.
    std::set<unsigned> before;
    for (User* user : UserManager::getInstance()->getUsers()) {
        before.insert(user->getUID());
    }
    killEveryBot();
    // Taken after the kills and before the frame, so the rise below comes from the participants
    // leaving.
    const int rankUpdates = battle->rankUpdates;
    step(1);
    EXPECT_EQ(UserManager::getInstance()->getUsers().size(), 1u);  // they left at once
    EXPECT_GT(battle->rankUpdates, rankUpdates);
    run(40.0f);
    EXPECT_EQ(layer->getTanks().size(), 10u);
    ASSERT_EQ(UserManager::getInstance()->getUsers().size(), 10u);
    for (User* user : UserManager::getInstance()->getUsers()) {
        if (user != layer->getPlayer()) {
            EXPECT_EQ(before.count(user->getUID()), 0u);
            // Unlike in the timed arena, where the death stays on the record, a newcomer starts
            // with none.
            EXPECT_EQ(user->getDeaths(), 0);
        }
    }
}

TEST_F(BattleLayerTest, ANewcomerComesOnASpawnPointNoLiveTankCovers) {
    ASSERT_NE(createLayer(MODE_ARENA_TIMED, false), nullptr);
    // Eight of the chunk's nine spawn points taken, and a wreck on the ninth.
    const engine::Vec2 free(1620, 1140);
    // Three columns by three rows give the nine spawn points; all but the free one get a live
    // tank.
    for (int x : {300, 960, 1620}) {
        for (int y : {300, 720, 1140}) {
            if (engine::Vec2(x, y) != free) {
                addTank(engine::Vec2(x, y));
            }
        }
    }
    Tank* wreck = addTank(free);
    layer->destroyTank(wreck);  // a wreck covers nothing
    User* newcomer = layer->spawnTankUser(true, nullptr, 2.0f);
    ASSERT_NE(newcomer, nullptr);
    Tank* tank = static_cast<Tank*>(newcomer->getMovingObject());
    // With a single point open the place is certain, so it can be compared exactly. If the wreck
    // still counted, no point would be free.
    EXPECT_EQ(tank->getPosition(), free);
    // The info bar is a node of its own in a separate layer and has to be placed along with the
    // tank.
    EXPECT_EQ(tank->getInfoBar()->getPosition(), free);
}

TEST_F(BattleLayerTest, ARefusedNewcomerLeavesNoTankBehind) {
    ASSERT_NE(createLayer(MODE_ARENA_TIMED, false), nullptr);
    // Fills the battle to its ten participants, so the next request has to be refused.
    for (int i = 0; i < 10; ++i) {
        ASSERT_NE(layer->spawnTankUser(true, nullptr, 0), nullptr);
    }
    const size_t bars = layer->getInfoBarLayer()->getChildrenCount();
    EXPECT_EQ(layer->spawnTankUser(true, nullptr, 0), nullptr);
    EXPECT_EQ(layer->getTanks().size(), 10u);
    EXPECT_EQ(layer->getInfoBarLayer()->getChildrenCount(), bars);
    // The world node holds the chunk maps and the tanks. A refused tank left in the scene but
    // missing from the list would show only here, as one child too many.
    EXPECT_EQ(layer->getTileMap()->getWorldNode()->getChildrenCount(),
              layer->getTileMap()->getChunkMaps().size() + 10);
}

TEST_F(BattleLayerTest, ATankWithoutAParticipantStillDiesButBooksNothing) {
    ASSERT_NE(createLayer(MODE_ARENA_TIMED, false), nullptr);
    // spawnTank makes the tank alone, without a participant.
    Tank* stray = layer->spawnTank(0, 1, {960, 720}, 0);
    // An id that no participant has, so the lookup on destruction finds nobody.
    stray->setUserID(4242);
    layer->destroyTank(stray);
    EXPECT_FALSE(stray->getIsValid());
    EXPECT_TRUE(layer->getTanks().empty());
    // A tank without a participant drops no power pickups when it is destroyed.
    EXPECT_TRUE(layer->getPowerObjects().empty());
    EXPECT_EQ(battle->gameOvers, 0);
}

TEST_F(BattleLayerTest, PickupsAreToppedUpEveryTenthOfASecondUpToTheirBounds) {
    ASSERT_NE(createLayer(), nullptr);
    // The first frame adds one power and one medikit but fills the crates up to all ten.
    step(1);
    EXPECT_EQ(layer->getPowerObjects().size(), 1u);
    EXPECT_EQ(layer->getMedikitObjects().size(), 1u);
    EXPECT_EQ(layer->getBulletBoxObjects().size(), 10u);  // all missing crates at once
    // The extra frame makes sure the tenth of a second has fully passed.
    run(0.1f + kFrame);
    EXPECT_EQ(layer->getPowerObjects().size(), 2u);
    // From 2 pickups, the other 98 need 9.8 s at ten a second, so 12 s reaches the bound with time
    // left to show that it is not exceeded.
    run(12.0f);
    EXPECT_EQ(layer->getPowerObjects().size(), 100u);
    EXPECT_EQ(layer->getMedikitObjects().size(), 10u);
    // Crates live 10 s: the first ten have gone, one a frame, and been replaced.
    EXPECT_EQ(layer->getBulletBoxObjects().size(), 10u);
    // Pickups keep at least 30 from each edge of the map.
    const engine::Size map = layer->getTileMap()->getMapSize();
    for (PowerObject* power : layer->getPowerObjects()) {
        EXPECT_GE(power->getPositionX(), 30);
        EXPECT_LE(power->getPositionX(), map.width - 30);
        EXPECT_GE(power->getPositionY(), 30);
        EXPECT_LE(power->getPositionY(), map.height - 30);
    }
}

TEST_F(BattleLayerTest, SpentCratesLeaveOneAFrame) {
    ASSERT_NE(createLayer(), nullptr);
    step(1);
    run(0.3f);
    // A copy, since the layer's own list shrinks as the crates leave.
    std::vector<BulletBoxObject*> crates = layer->getBulletBoxObjects();
    for (BulletBoxObject* crate : crates) {
        // Holds a reference so that getParent can still be asked after the layer has let the crate
        // go; the release at the end balances it.
        crate->retain();
        crate->setLife(0);
    }
    // All ten are spent at the same time, yet a frame removes just the first in the list, and the
    // second waits for the next frame.
    step(1);
    EXPECT_EQ(crates[0]->getParent(), nullptr);
    EXPECT_NE(crates[1]->getParent(), nullptr);
    step(1);
    EXPECT_EQ(crates[1]->getParent(), nullptr);
    for (BulletBoxObject* crate : crates) {
        crate->release();
    }
}

TEST_F(BattleLayerTest, ATankOnAFreshPickupTakesItOnlyOnceItCanBeCollected) {
    // Created with false, the layer adds no pickups of its own: after 0.3 s the one spawned by
    // hand is still the only one.
    ASSERT_NE(createLayer(MODE_ARENA_TIMED, false), nullptr);
    layer->spawnPowerObjects(1, {960, 720});
    run(0.3f);  // popped out to its place
    PowerObject* power = layer->getPowerObjects().front();
    Tank* tank = addTank(power->getPosition());
    // A turn is enough to make the tank look for pickups where it stands. At 0.3 s the pickup lies
    // under it but cannot be taken yet, and after one second in all it can.
    tank->doCommand(CMD_TURN, {0, -1}, kFrame);
    EXPECT_EQ(layer->getPowerObjects().size(), 1u);
    EXPECT_EQ(tank->getPowerLeft(), 2);
    run(0.7f);
    battle->radarPoint = tank->getPosition();
    tank->doCommand(CMD_TURN, {0, -1}, kFrame);
    EXPECT_TRUE(layer->getPowerObjects().empty());
    // Counts down what is still needed, so taking one goes from 2 to 1.
    EXPECT_EQ(tank->getPowerLeft(), 1);
    EXPECT_EQ(played(AUDIO_EAT_POWER), 1);
}

TEST_F(BattleLayerTest, PacksHealAndCratesGiveTheirRoundWithTheHudTold) {
    ASSERT_NE(createLayer(MODE_ARENA_TIMED, false), nullptr);
    Tank* tank = addPlayer({960, 720});
    // Damage comes first, because on an unhurt tank the pack's healing could not be seen.
    tank->hurt(2);
    layer->spawnMedikitObjects(tank->getPosition());
    layer->spawnBulletBoxObjects(tank->getPosition());
    BulletBoxObject* crate = layer->getBulletBoxObjects().front();
    // Read while the crate still exists in the layer; once taken, it is gone from the list.
    const EBulletType kind = crate->getBulletKind();
    run(0.3f);
    // Pack and crate have moved out to their own places by now, so both are put back under the
    // tank for one command to take.
    layer->getMedikitObjects().front()->setPosition(tank->getPosition());
    crate->setPosition(tank->getPosition());
    tank->doCommand(CMD_TURN, {0, -1}, kFrame);
    EXPECT_EQ(tank->getLife(), 2);
    EXPECT_TRUE(layer->getMedikitObjects().empty());
    EXPECT_TRUE(layer->getBulletBoxObjects().empty());
    // The round from a crate goes to the temporary count, apart from the rounds the player owns.
    EXPECT_EQ(userOf(tank)->getTempBulletCount(kind), 1);
    // The flag is true for a round gained from a crate; the updates after a shot carry false.
    EXPECT_EQ(battle->bulletListUpdates,
              (std::vector<FakeBattleScene::BulletListUpdate>{{kind, true}}));
    EXPECT_EQ(played(AUDIO_EAT_POWER), 2);

    // Someone else's crate is not the HUD's business; a spent one is taken by nobody.
    Tank* other = addTank({300, 300});
    layer->spawnBulletBoxObjects(other->getPosition());
    layer->spawnBulletBoxObjects(other->getPosition());
    run(0.3f);
    // Both crates lie under the tank, but this one has no life left, so it is the one that
    // remains.
    layer->getBulletBoxObjects()[0]->setLife(0);
    for (BulletBoxObject* box : layer->getBulletBoxObjects()) {
        box->setPosition(other->getPosition());
    }
    other->doCommand(CMD_TURN, {0, -1}, kFrame);
    EXPECT_EQ(layer->getBulletBoxObjects().size(), 1u);
    // Still the single entry from the player's crate: the other tank's pickup was not reported.
    EXPECT_EQ(battle->bulletListUpdates.size(), 1u);
}

TEST_F(BattleLayerTest, ADoubleShotSpreadsAcrossItsFlightByLevelTimesFivePlusTen) {
    ASSERT_NE(createLayer(), nullptr);
    struct Case {
        int level;
        float rotation;
        engine::Vec2 offset;
    };
    // Level 1 gives 1 * 5 + 10 = 15 and level 3 gives 25. The offset lies across the flight, along
    // x for rotation 0 and along y for 90. The last row, level 2 at -90, puts the bullets at (960,
    // 700) and (960, 740).
    const Case cases[] = {{1, 0, {15, 0}}, {1, 90, {0, 15}}, {3, 180, {25, 0}}, {2, -90, {0, 20}}};
    Tank* tank = addTank({960, 720});
    User* owner = userOf(tank);
    for (const Case& c : cases) {
        // Firing uses the round up and drops the choice back to ordinary, so both have to be set
        // again for every case.
        owner->setOwnerBulletCount(BULLET_DOUBLE, 1);
        owner->setCurBulletType(BULLET_DOUBLE);
        // Earlier bullets stay in the list, so the new pair is found from this index on.
        const size_t before = layer->getBullets().size();
        layer->spawnBullet(owner->getUID(), c.level, {960, 720}, c.rotation, tank->getCamp());
        ASSERT_EQ(layer->getBullets().size(), before + 2) << c.level;
        const Bullet* first = layer->getBullets()[before];
        const Bullet* second = layer->getBullets()[before + 1];
        EXPECT_EQ(first->getPosition(), engine::Vec2(960, 720) - c.offset) << c.rotation;
        EXPECT_EQ(second->getPosition(), engine::Vec2(960, 720) + c.offset) << c.rotation;
        EXPECT_EQ(second->getBulletType(), BULLET_DOUBLE);
        EXPECT_EQ(second->getCamp(), tank->getCamp());
        EXPECT_EQ(second->getUserID(), owner->getUID());
        EXPECT_FLOAT_EQ(second->getRotation(), c.rotation);
    }
    EXPECT_EQ(owner->getCurBulletType(), BULLET_ORDINARY);
}

TEST_F(BattleLayerTest, ThePlayersLastSpecialRoundIsStoredAtOnce) {
    ASSERT_NE(createLayer(), nullptr);
    Tank* tank = addPlayer({960, 720});
    User* player = layer->getPlayer();
    player->setOwnerBulletCount(BULLET_BOOM, 1);
    player->setCurBulletType(BULLET_BOOM);
    UserData::getInstance()->setBulletCount(BULLET_BOOM, 1);
    // Puts a 1 into storage. If the shot changed only the copy in memory, reading the settings
    // again would bring this 1 back.
    UserData::getInstance()->saveBulletCount();
    ASSERT_TRUE(tank->doFire());
    EXPECT_EQ(layer->getBullets().back()->getBulletType(), BULLET_BOOM);
    EXPECT_EQ(battle->bulletListUpdates.back(), (FakeBattleScene::BulletListUpdate{1, false}));
    // Neither 0 nor 1, so the 0 found after init can only have come from storage.
    UserData::getInstance()->setBulletCount(BULLET_BOOM, 7);  // forget the memory copy
    UserData::getInstance()->init();
    EXPECT_EQ(UserData::getInstance()->getBulletCount(BULLET_BOOM), 0);
    EXPECT_EQ(player->getCurBulletType(), BULLET_ORDINARY);
    EXPECT_EQ(layer->getShotsFired(), 1);

    player->setCurBulletType(BULLET_BOOM);  // none left
    // Gives the tank time to reload, since doFire has to succeed a second time.
    run(0.5f);
    ASSERT_TRUE(tank->doFire());
    EXPECT_EQ(layer->getBullets().back()->getBulletType(), BULLET_ORDINARY);
    // The special kind was selected but not in stock, so an ordinary round is fired and the HUD is
    // told -1 in place of a kind.
    EXPECT_EQ(battle->bulletListUpdates.back(), (FakeBattleScene::BulletListUpdate{-1, false}));
}

TEST_F(BattleLayerTest, AShotOfAnOwnerWithoutARecordIsOrdinaryAndBooksNothing) {
    ASSERT_NE(createLayer(), nullptr);
    // A player is present so that a shot wrongly booked would have a record to land on.
    Tank* player = addPlayer({960, 720});
    engine::LogCapture log;
    Bullet* bullet = layer->spawnBullet(4242, 1, {500, 500}, 0, 77);
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(bullet->getBulletType(), BULLET_ORDINARY);
    EXPECT_EQ(bullet->getUserID(), 4242u);
    EXPECT_TRUE(battle->bulletListUpdates.empty());
    EXPECT_EQ(layer->getShotsFired(), 0);
    // The muzzle flash still shows, in front of the muzzle.
    ASSERT_EQ(layer->getEffectLayer()->getChildrenCount(), 1u);
    // The flash sits 10 ahead of the muzzle along the flight: from (500, 500) at rotation 0 to
    // (500, 510).
    EXPECT_EQ(layer->getEffectLayer()->getChildren().front()->getPosition(),
              engine::Vec2(500, 510));
    (void)player;
}

TEST_F(BattleLayerTest, NearbyHostileBulletsAreFoundForTheAi) {
    ASSERT_NE(createLayer(), nullptr);
    Tank* tank = addTank({960, 720});
    // The reach includes its limit: 920 - 720 = 200 is found and 201 is not. The third bullet is
    // only 60 away and is left out for its camp alone.
    layer->spawnBullet(0, 1, {960, 920}, 0, 5);                // exactly 200 away
    layer->spawnBullet(0, 1, {960, 921}, 0, 5);                // too far
    layer->spawnBullet(0, 1, {900, 720}, 0, tank->getCamp());  // its own side
    const BattleLayer::Bullets found = layer->detectRoundBullet(tank);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found.front(), layer->getBullets().front());
}

// Bullets leave the list from anywhere, read or not in between, and new ones come after: the
// list holds exactly those in flight, in spawn order, as the digest and the soak walk it.
TEST_F(BattleLayerTest, TheBulletListKeepsSpawnOrderWhereverBulletsLeaveIt) {
    ASSERT_NE(createLayer(), nullptr);
    // Holds every bullet in spawn order and never shrinks, so an index here keeps naming the same
    // bullet after others have been destroyed.
    std::vector<Bullet*> b;
    const auto spawn = [&] {
        // Each bullet starts 100 further right than the one before, so no two share a place.
        const float x = 100.0f + 100.0f * static_cast<float>(b.size());
        b.push_back(layer->spawnBullet(0, 1, {x, 700}, 0, 5));
    };
    // Turns spawn numbers into the pointers the layer should list, in that order.
    const auto listed = [&](std::vector<int> which) {
        std::vector<Bullet*> expected;
        for (int i : which) {
            expected.push_back(b[i]);
        }
        return expected;
    };
    for (int i = 0; i < 6; ++i) {
        spawn();
    }
    layer->destroyBullet(b[2], false);
    spawn();
    // Six bullets, less number 2, plus number 6 at the end.
    EXPECT_EQ(layer->getBullets(), listed({0, 1, 3, 4, 5, 6}));
    layer->destroyBullet(b[0], false);
    layer->destroyBullet(b[6], false);
    spawn();
    spawn();
    layer->destroyBullet(b[7], false);
    layer->destroyBullet(b[3], false);
    // Destroying the same bullet twice, or one that was never listed, must not disturb the others.
    layer->destroyBullet(b[3], false);
    layer->destroyBullet(Bullet::create(layer, 1, BULLET_ORDINARY), false);  // not listed
    // From 0 1 3 4 5 6, numbers 0 and 6 go, 7 and 8 arrive, then 7 and 3 go.
    EXPECT_EQ(layer->getBullets(), listed({1, 4, 5, 8}));
    // More gone than left, unread: the next one comes after the rest all the same.
    for (int i : {1, 4, 5}) {
        // Three of the four listed bullets go and only 8 stays. The list is not read until 9 and
        // 10 have been added and 9 removed, so a late clean-up must still leave 8 ahead of 10.
        layer->destroyBullet(b[i], false);
    }
    spawn();
    spawn();
    layer->destroyBullet(b[9], false);
    EXPECT_EQ(layer->getBullets(), listed({8, 10}));
}

}  // namespace
