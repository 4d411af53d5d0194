#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "game/level/LevelFixture.h"
#include "level/LevelPilot.h"
#include "world/BoxObject.h"

namespace {

using engine::Vec2;

// The pilot in the player's seat of small stages of the test's own.
class LevelPilotTest : public LevelFixture {
protected:
    // Frames of play until the stage is decided or `seconds` have passed.
    void play(LevelPilot& pilot, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60) && level->gameOvers == 0;
             ++frame) {
            pilot.drive(kFrame);
            step(1);
        }
    }
};

TEST_F(LevelPilotTest, AShotCountsAsInLineOnlyAlongAnAxisInReachAndPastNoSteel) {
    ChunkFile stage = openStage();
    // A steel wall across x = 600..630 at rows 10 to 12, a brick wall across x = 1200..1230.
    for (int row = 10; row <= 12; ++row) {
        stage.ground(20, row, 3).ground(40, row, 5);
    }
    ASSERT_NE(startStage(2, stage), nullptr);
    LevelPilot pilot(world);
    const float reach = 600;
    struct Case {
        const char* what;
        Vec2 from, to;
        bool inLine;
    } cases[] = {
        {"straight up, open", {900, 300}, {900, 800}, true},
        {"a little off the axis", {900, 300}, {920, 800}, true},
        {"too far off the axis", {900, 300}, {960, 800}, false},
        {"out of reach", {900, 100}, {900, 900}, false},
        {"behind steel", {450, 330}, {800, 330}, false},
        {"behind bricks", {1050, 330}, {1400, 330}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pilot.inLineOfFire(c.from, c.to, reach), c.inLine) << c.what;
    }
}

TEST_F(LevelPilotTest, ThePilotHuntsDownTheEnemiesAndWinsTheStage) {
    ChunkFile stage = openStage();
    stage.object("enemy", 300, 800, 1).object("enemy", 1500, 150, 2);
    ASSERT_NE(startStage(3, stage), nullptr);
    LevelPilot pilot(world);
    play(pilot, 60);
    EXPECT_EQ(level->gameOvers, 1)
        << enemies().size() << " " << player()->getPositionX() << "," << player()->getPositionY()
        << " shots " << world->getShotsFired() << " status " << world->getGameStatus();
    EXPECT_TRUE(result().levelPassed);
    EXPECT_GE(world->getShotsFired(), 2);
}

TEST_F(LevelPilotTest, ThePilotShootsCratesOpenFromASpotInLineAndTakesThem) {
    ChunkFile stage = openStage();
    stage.object("box", 300, 800).object("box", 1500, 600);
    ASSERT_NE(startStage(5, stage), nullptr);
    LevelPilot pilot(world);
    const Vec2 spot = pilot.firingSpot(player(), world->getBoxes()[1]->getPosition(), 540);
    EXPECT_TRUE(pilot.inLineOfFire(spot, world->getBoxes()[1]->getPosition(), 540));
    EXPECT_TRUE(pilot.isOpenGround(spot, player()->getCollisionR()));
    play(pilot, 60);
    EXPECT_EQ(level->gameOvers, 1);
    EXPECT_TRUE(result().levelPassed);
    EXPECT_EQ(result().coins, 2);
}

TEST_F(LevelPilotTest, ACrateThePilotGetsNowhereNearIsLeftForTheOthersForAWhile) {
    ChunkFile stage = openStage();
    // The nearer crate sits in a box of steel no shot breaks; the farther one in the open.
    const int cx = 10, cy = 20;  // tile of the boxed crate
    for (int dx = -3; dx <= 3; ++dx) {
        for (int dy = -3; dy <= 3; ++dy) {
            if (std::max(std::abs(dx), std::abs(dy)) == 3) {
                stage.ground(cx + dx, cy + dy, 3);
            }
        }
    }
    stage.object("box", cx * 30, cy * 30).object("box", 1650, 150);
    // Shots of the weakest row, which no steel gives way to.
    resources.write("datas/levelTank.json", R"({"json": [{"ID": 0, "Lv": 1, "life": 4}]})");
    ASSERT_TRUE(DataManager::getInstance()->loadLevelTankFromFile("datas/levelTank.json"));
    ASSERT_NE(startStage(15, stage), nullptr);
    LevelPilot pilot(world);
    ASSERT_EQ(world->getBoxes().size(), 2u);
    play(pilot, 60);
    ASSERT_EQ(world->getBoxes().size(), 1u);
    EXPECT_EQ(world->getBoxes()[0]->getPosition(), Vec2(cx * 30, cy * 30));
    EXPECT_EQ(world->getCoin(), 1);
}

}  // namespace
