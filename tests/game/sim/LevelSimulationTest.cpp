/*
 * Plays single stages and checks that stage and seed alone decide the outcome, and that neither
 * the player's saves nor a later run are touched by an earlier one. The fixture swaps the search
 * paths of the shared FileUtils around each test. Each case calls runStage several times on one
 * LevelSimulation, so anything left over from a run would show in the next.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "data/UserData.h"
#include "engine/io/FileUtils.h"
#include "sim/LevelSimulation.h"

namespace {

// Stages of the game's own maps, played headless from a store of the run's own.
class LevelSimulationTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved = engine::FileUtils::getInstance()->getSearchPaths();
        engine::FileUtils::getInstance()->setSearchPaths({KORVANE_RESOURCES});
    }
    void TearDown() override { engine::FileUtils::getInstance()->setSearchPaths(saved); }

    std::vector<std::string> saved;
};

TEST_F(LevelSimulationTest, ASeedPlaysAStageTheSameWayEveryTimeAndTheSavesStayUntouched) {
    // The player's folder, as the game would find it.
    const std::string before =
        (std::filesystem::temp_directory_path() / ("korvane-player-" + std::to_string(::getpid())))
            .string();
    // A folder left by an earlier process with the same id would spoil the check that nothing was
    // written.
    std::filesystem::remove_all(before);
    setenv("KORVANE_DATA_DIR", before.c_str(), 1);
    StageRun first, again, other;
    {
        // The scope ends the simulation before the checks, so they see the variable and the folder
        // as its destructor leaves them.
        LevelSimulation sim;
        ASSERT_TRUE(sim.isReady());
        first = sim.runStage(1, 7);
        again = sim.runStage(1, 7);
        // The third argument caps the run in seconds, so this one must time out at exactly 5.0.
        other = sim.runStage(2, 7, 5);
    }
    EXPECT_EQ(first.won, again.won);
    // Exact equality is meant, even for a double: the same seed has to repeat the run, not come
    // close to it.
    EXPECT_EQ(first.seconds, again.seconds);
    EXPECT_EQ(first.score, again.score);
    EXPECT_EQ(first.shots, again.shots);
    EXPECT_EQ(first.hits, again.hits);
    EXPECT_TRUE(first.won || first.timedOut || first.seconds > 0);
    EXPECT_TRUE(other.timedOut) << "five seconds decide no stage";
    EXPECT_EQ(other.seconds, 5.0);
    EXPECT_EQ(std::getenv("KORVANE_DATA_DIR"), before);
    EXPECT_FALSE(std::filesystem::exists(before)) << "nothing was written to the player's folder";
    unsetenv("KORVANE_DATA_DIR");
}

TEST_F(LevelSimulationTest, AStageAfterAnAwardStageBooksNoCoinsOfItsOwn) {
    LevelSimulation sim;
    ASSERT_TRUE(sim.isReady());
    // The award stage comes first and must pay out, or the zero coins after stage 1 would prove
    // nothing.
    const StageRun award = sim.runStage(5, 1);
    ASSERT_TRUE(award.won);
    ASSERT_GT(award.coins, 0) << "the crates of stage 5 hold coins";
    const StageRun enemies = sim.runStage(1, 1);
    EXPECT_EQ(enemies.coins, 0);
    // Won or not, the record of the stage just played is its own.
    EXPECT_EQ(UserData::getInstance()->getBattleResult().coins, 0);
}

}  // namespace
