/*
 * Drives tanks by commands, hits, pickups and upgrades, then checks their place, rotation, life,
 * level, skin and info bar. The first fixture puts one tank at (960, 720) of a fresh layer, which
 * its tests share as their subject; the second writes a stage file first and creates its layer in
 * MODE_LEVEL. Commands act on the tank at once, while turns, reloads, pauses and cooldowns go on
 * only as step or run let frames pass. A test therefore gives its command first and steps the
 * frames before it reads what time changes.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "engine/2d/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "game/ArenaFixture.h"
#include "utils/InfoBarNode.h"
#include "utils/SpriteWithHue.h"
#include "world/Bullet.h"
#include "world/LevelTank.h"

namespace {

class TankTest : public ArenaFixture {
protected:
    // A fatal failure in SetUp keeps googletest from running the test body, so the tests can use
    // tank without a null check.
    void SetUp() override {
        ArenaFixture::SetUp();
        ASSERT_NE(createLayer(), nullptr);
        tank = addTank({960, 720});
        ASSERT_NE(tank, nullptr);
    }

    Tank* tank = nullptr;
};

TEST_F(TankTest, AMoveSnapsToOneAxisAndGoesAgainstTheVector) {
    // The target is the rotation in degrees that belongs to the facing, and moved is the offset
    // after one frame.
    struct Case {
        engine::Vec2 dir;
        EDir facing;
        float target;
        engine::Vec2 moved;
    };
    // 300 px/s for one 1/60 s frame is 5 px.
    const Case cases[] = {
        {{1, 1}, DIR_DOWN, 180, {0, -5}},     // a tie goes vertical
        {{-1, 0.5f}, DIR_RIGHT, 90, {5, 0}},  // the joystick points back at the centre
        {{0.5f, -1}, DIR_UP, 0, {0, 5}},      //
        {{2, 0}, DIR_LEFT, -90, {-5, 0}},     //
        {{0, 0}, DIR_DOWN, 180, {-5, 0}},     // angle 0 of a zero vector
    };
    for (const Case& c : cases) {
        // Each case starts from the same spot, so the 5 px of one case do not add up with those of
        // the next.
        tank->setPosition(960, 720);
        tank->setRotation(0);
        EXPECT_FALSE(tank->doCommand(CMD_MOVE, c.dir, kFrame));
        EXPECT_EQ(tank->getDir(), c.facing) << c.dir.x << "," << c.dir.y;
        EXPECT_EQ(tank->getTargetRotation(), static_cast<int>(c.target));
        EXPECT_NEAR(tank->getPositionX() - 960, c.moved.x, 1e-3) << c.dir.x << "," << c.dir.y;
        EXPECT_NEAR(tank->getPositionY() - 720, c.moved.y, 1e-3) << c.dir.x << "," << c.dir.y;
        // The bar follows within the command itself, as no frame is stepped in between.
        EXPECT_EQ(tank->getInfoBar()->getPosition(), tank->getPosition());
    }
    // The last case left the tank moving. A move returns false although it is carried out, while a
    // stop returns true.
    EXPECT_TRUE(tank->isMoveAnimating());
    EXPECT_TRUE(tank->doCommand(CMD_STOP, {}, kFrame));
    EXPECT_FALSE(tank->isMoveAnimating());
}

TEST_F(TankTest, ATurnPastAHalfCircleSnapsAndAQuarterTakesFourFrames) {
    tank->setRotation(-90);
    tank->doCommand(CMD_TURN, {0, 1}, kFrame);  // face down: 180, 270 away
    // A turn of more than 180 degrees is not animated: the target is reached within the command
    // and no step is left for later frames.
    EXPECT_FLOAT_EQ(tank->getRotation(), 180);
    EXPECT_FLOAT_EQ(tank->getRotateStep(), 0);

    tank->setRotation(0);
    tank->doCommand(CMD_TURN, {-1, 0}, kFrame);  // face right: 90
    // A turn changes the facing without moving the tank.
    EXPECT_EQ(tank->getPosition(), engine::Vec2(960, 720));
    // Each frame adds 25.5 degrees. The fourth would reach 102 and is held at 90, and the fifth
    // value shows that the tank stays there.
    for (float expected : {25.5f, 51.0f, 76.5f, 90.0f, 90.0f}) {
        step(1);
        EXPECT_FLOAT_EQ(tank->getRotation(), expected);
    }
}

TEST_F(TankTest, NoShotWhileTurningAndNoneDuringTheReload) {
    tank->setRotation(0);
    tank->doCommand(CMD_TURN, {-1, 0}, kFrame);
    // One frame brings the turn to 25.5 of 90 degrees, so the shot is refused; the three frames
    // stepped below finish it.
    step(1);
    EXPECT_FALSE(tank->doCommand(CMD_FIRE, {}, kFrame));
    EXPECT_TRUE(layer->getBullets().empty());
    step(3);
    ASSERT_NE(tank->getRotateStep(), 0.0f);  // still set, but the turn is done
    battle->radarPoint = tank->getPosition();
    EXPECT_TRUE(tank->doCommand(CMD_FIRE, {}, kFrame));
    EXPECT_EQ(played(AUDIO_SHOOT), 1);
    ASSERT_EQ(layer->getBullets().size(), 1u);
    // The bullet takes over the rotation that the tank has reached.
    EXPECT_FLOAT_EQ(layer->getBullets().front()->getRotation(), 90);
    EXPECT_FALSE(tank->doFire());
    run(0.5f);  // the level-1 reload
    EXPECT_TRUE(tank->doFire());
}

// The reload and the pause after a hit are kept to run again: every run lasts as the first
// did, and a new level reloads at its own row's pace.
TEST_F(TankTest, EveryReloadAndHurtPauseLastsAsLongAsTheFirst) {
    // Counts the frames stepped until the condition turns false. It is asked before each step, so
    // a wait that is already over counts 0, and the cap of 600 ends one that would never stop.
    auto framesWhile = [](const std::function<bool()>& waiting) {
        int frames = 0;
        for (; waiting() && frames < 600; ++frames) {
            step(1);
        }
        return frames;
    };
    const auto reloading = [this] { return tank->isReloading(); };
    for (int shot = 0; shot < 3; ++shot) {
        ASSERT_TRUE(tank->doFire());
        EXPECT_EQ(framesWhile(reloading), 30) << "shot " << shot;  // the level-1 row's 0.5 s
    }
    // The argument is added to the level, so 1 leads from level 1 to level 2.
    tank->doUpgrade(1);
    ASSERT_TRUE(tank->doFire());
    EXPECT_EQ(framesWhile(reloading), 24);  // the level-2 row's 0.4 s
    // Life 5 at level 2: each hit lands as soon as the pause of the one before has ended.
    ASSERT_EQ(tank->hurt(1), 4);
    // The condition itself strikes. During the pause hurt returns the unchanged life and the count
    // goes on; the first hit that lands lowers the life, ends the count and starts the pause for
    // the next round. Life goes from 4 to 1, so it lasts for all three.
    for (int hit = 0; hit < 3; ++hit) {
        const int life = tank->getLife();
        EXPECT_EQ(framesWhile([this, life] { return tank->hurt(1) == life; }), 12)
            << "hit " << hit;  // 0.2 s
    }
}

TEST_F(TankTest, ASecondHitWithinTheHurtPauseDoesNothing) {
    EXPECT_EQ(tank->hurt(1), 2);
    EXPECT_EQ(tank->hurt(1), 2);
    EXPECT_EQ(tank->getInfoBar()->getLife(), 2);
    // This is the whole length of the pause, so the next hit counts again.
    run(0.2f);
    EXPECT_EQ(tank->hurt(5), 0);  // life never goes below 0, and the tank lives on
    EXPECT_TRUE(tank->getIsValid());
}

// The tracks' animation is kept to run again each time the tank sets off; a new level's
// picture must not be lost to it.
TEST_F(TankTest, TheTracksRunAgainAfterEveryStopAndShowTheNewLevelsPicture) {
    // Returns which of the level's two track pictures the body shows, or 0 for neither, which is
    // also the answer when it shows another level's picture.
    auto shows = [this](int level) {
        for (int pass = 1; pass <= 2; ++pass) {
            char name[64];
            snprintf(name, sizeof name, "tank_skin_%d_%d_%d.png", tank->getSkinIndex(), level,
                     pass);
            if (tank->getBody()->isFrameDisplayed(
                    engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name))) {
                return pass;
            }
        }
        return 0;
    };
    for (int setOff = 0; setOff < 3; ++setOff) {
        tank->doCommand(CMD_MOVE, {0, 1}, kFrame);
        step(1);
        const int first = shows(1);
        step(1);
        // Without this check, a change from some unrelated picture to a track picture would pass
        // as movement below.
        EXPECT_NE(first, 0) << "set off " << setOff;
        EXPECT_NE(shows(1), first) << "set off " << setOff;  // the tracks move
        tank->doCommand(CMD_STOP, {}, kFrame);
    }
    // The level rises while the tracks stand still, so the next move starts the kept animation
    // with a new level's pictures.
    tank->eatPowerObject();
    tank->eatPowerObject();
    ASSERT_EQ(tank->getObjLevel(), 2);
    tank->doCommand(CMD_MOVE, {0, 1}, kFrame);
    step(2);
    EXPECT_NE(shows(2), 0);
}

TEST_F(TankTest, TheLastNeededPickupRaisesTheLevelAndHealsFully) {
    // Brings life from 3 down to 1, so that the full healing to 5 can be seen.
    tank->hurt(2);
    EXPECT_EQ(tank->eatPowerObject(), 1);
    // One of the two pickups that level 1 needs gives 1 / 2. At level 2 three are needed and none
    // is eaten, so the scale starts again at 0.
    EXPECT_FLOAT_EQ(tank->getExpScale(), 0.5f);
    EXPECT_EQ(tank->getObjLevel(), 1);
    EXPECT_EQ(tank->eatPowerObject(), 1);
    EXPECT_EQ(tank->getObjLevel(), 2);
    EXPECT_EQ(tank->getLife(), 5);
    EXPECT_EQ(tank->getMaxLife(), 5);
    EXPECT_EQ(tank->getInfoBar()->getMaxLife(), 5);
    EXPECT_EQ(tank->getPowerLeft(), 3);
    EXPECT_FLOAT_EQ(tank->getSpeed(), 360);
    EXPECT_TRUE(tank->getIsGrind());
    EXPECT_FLOAT_EQ(tank->getExpScale(), 0.0f);
}

TEST_F(TankTest, LevelsBeyondTheTableKeepTheLastRowAndLevelsBelowOneTakeTheFirst) {
    // The row is level - 1 held within 0 to 2: level 7 gives row 2 and level -4 row 0. The level
    // is raised to at least 1 but not lowered, so 7 stays 7.
    struct Case {
        int level;
        int objLevel;
        unsigned row;
    };
    const Case cases[] = {{7, 7, 2}, {3, 3, 2}, {2, 2, 1}, {0, 1, 0}, {-4, 1, 0}};
    for (const Case& c : cases) {
        Tank* made = Tank::create(layer, 0, c.level, 0);
        ASSERT_NE(made, nullptr) << c.level;
        EXPECT_EQ(made->getObjLevel(), c.objLevel) << c.level;
        EXPECT_EQ(made->getProperty(), DataManager::getInstance()->getTankProperty(c.row));
        EXPECT_NE(made->getBody(), nullptr);
    }
    // An upgrade that would leave the range is dropped whole, not held at the limit: neither 1 +
    // 100 nor 1 - 1 changes the level.
    tank->doUpgrade(100);  // 101 is out of range
    EXPECT_EQ(tank->getObjLevel(), 1);
    tank->doUpgrade(-1);
    EXPECT_EQ(tank->getObjLevel(), 1);
}

TEST_F(TankTest, TheDashReportsItsCooldown) {
    EXPECT_FLOAT_EQ(tank->getDashCDTimePercentage(), 0);
    EXPECT_TRUE(tank->doCommand(CMD_DASH, {}, kFrame));
    // The percentage counts down, from 100 right after the dash to 0 when the next one is allowed.
    EXPECT_FLOAT_EQ(tank->getDashCDTimePercentage(), 100);
    EXPECT_FALSE(tank->doDash());
    tank->doCommand(CMD_MOVE, {0, -1}, kFrame);
    EXPECT_NEAR(tank->getPositionY(), 730, 1e-3);  // twice the speed while dashing
    run(4.0f);
    step(1);
    EXPECT_FLOAT_EQ(tank->getDashCDTimePercentage(), 0);
    EXPECT_TRUE(tank->doDash());
}

TEST_F(TankTest, HealingStopsAtTheRowsLife) {
    // Life goes from 3 to 1, then to 2, and a medikit of 5 stops at 3 instead of reaching 7.
    tank->hurt(2);
    tank->eatMedikitObject(1);
    EXPECT_EQ(tank->getLife(), 2);
    tank->eatMedikitObject(5);
    EXPECT_EQ(tank->getLife(), 3);
    EXPECT_EQ(tank->getInfoBar()->getLife(), 3);
}

TEST_F(TankTest, TheSpawnProtectionBlinksAndEnds) {
    // The last argument is the length of the protection in seconds.
    Tank* fresh = addTank({300, 300}, 1, true, 2.0f);
    EXPECT_TRUE(fresh->getInvincible());
    run(1.0f);
    EXPECT_TRUE(fresh->getInvincible());
    run(1.0f);
    EXPECT_FALSE(fresh->getInvincible());
    EXPECT_TRUE(fresh->isVisible());
}

TEST_F(TankTest, ADeadTankIsAGreyWreckThatIgnoresCommandsAndLeaves) {
    InfoBarNode* bar = tank->getInfoBar();
    // The tank lets go of its bar when it leaves, so this reference keeps the bar readable until
    // the end.
    bar->retain();
    tank->destroy(true);
    EXPECT_FALSE(tank->getIsValid());
    EXPECT_EQ(tank->getLocalZOrder(), -1);
    EXPECT_FALSE(tank->getBody()->isVisible());
    EXPECT_EQ(tank->getChildrenCount(), 2u);  // the hidden body and its wreck
    EXPECT_EQ(bar->getLife(), 0);
    for (EHandleCmd cmd : {CMD_STOP, CMD_MOVE, CMD_TURN, CMD_FIRE, CMD_DASH}) {
        EXPECT_FALSE(tank->doCommand(cmd, {0, -1}, kFrame)) << cmd;
    }
    EXPECT_EQ(tank->eatPowerObject(), 0);
    // Leaving the parent gives up the parent's reference, so the test holds one of its own for the
    // checks after it.
    tank->retain();
    run(2.0f);
    EXPECT_EQ(tank->getParent(), nullptr);
    EXPECT_EQ(tank->getInfoBar(), nullptr);
    EXPECT_EQ(bar->getParent(), nullptr);
    bar->release();
    tank->release();
}

TEST_F(TankTest, SkinsOutsideTheSevenAreNormalisedAndTheHueIsAWholeRadian) {
    EXPECT_EQ(Tank::create(layer, 9, 1, 0)->getSkinIndex(), 0);
    EXPECT_EQ(Tank::create(layer, -1, 1, 0)->getSkinIndex(), 0);  // the row's default skin
    Tank* made = Tank::create(layer, 4, 1, 0);
    EXPECT_EQ(made->getSkinIndex(), 4);
    // The hue is a whole number of radians, and 6 is the last one below a full circle of about
    // 6.28.
    EXPECT_GE(made->getHue(), 0);
    EXPECT_LE(made->getHue(), 6);
    EXPECT_FLOAT_EQ(made->getBody()->getHue(), static_cast<float>(made->getHue()));
    EXPECT_FLOAT_EQ(made->getCollisionR(), made->getBody()->getContentSize().width / 2);
}

class LevelModeTankTest : public ArenaFixture {
protected:
    // The stage file and the current level must be in place before the layer is created, because
    // its map is loaded by that number.
    void SetUp() override {
        ArenaFixture::SetUp();
        resources.write("maps/level1.tmx", ChunkFile(60, 32).object("play", 90, 90).text());
        UserData::getInstance()->setCurLevel(1);
        ASSERT_NE(createLayer(MODE_LEVEL), nullptr);
    }
};

TEST_F(LevelModeTankTest, ThePlayersTankTakesTheLevelTableRowZeroAndNeverGrinds) {
    Tank* player = Tank::create(layer, 0, 1, 0);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->getProperty(), DataManager::getInstance()->getLevelTankPropertyById(0));
    // The level comes from the table row, not from the 1 given to create.
    EXPECT_EQ(player->getObjLevel(), 4);
    EXPECT_FALSE(player->getIsGrind());
    EXPECT_FLOAT_EQ(player->getBody()->getHue(), 0);
}

TEST_F(LevelModeTankTest, AnEnemyTakesItsRowAndAnUnknownKindTheFirstEnemyRow) {
    LevelTank* enemy = LevelTank::create(layer, 2, 0);
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->getObjLevel(), 2);
    EXPECT_EQ(enemy->getScore(), 20);
    EXPECT_EQ(enemy->getSkinIndex(), 2);
    EXPECT_EQ(enemy->getLife(), 4);
    EXPECT_FALSE(enemy->getIsGrind());

    engine::LogCapture log;
    LevelTank* unknown = LevelTank::create(layer, 77, 0);
    ASSERT_NE(unknown, nullptr);
    EXPECT_TRUE(log.contains("77"));
    EXPECT_EQ(unknown->getProperty(), DataManager::getInstance()->getLevelTankPropertyById(1));
    // The tank keeps the id it was asked for, although its values come from row 1.
    EXPECT_EQ(unknown->getLevelTankId(), 77u);

    enemy->doUpgrade(1);  // a level change keeps the row
    EXPECT_EQ(enemy->getObjLevel(), 3);
    EXPECT_EQ(enemy->getProperty(), DataManager::getInstance()->getLevelTankPropertyById(2));
}

}  // namespace
