/*
 * Runs whole battles and checks that the numbers in each BattleResult agree with one another and
 * with the settings. SetUp points the shared FileUtils at the game's resources before a simulation
 * is built, and TearDown puts the former search paths back for the tests that follow. Each case
 * asserts that its ArenaSimulation is ready before it runs a battle.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "engine/io/FileUtils.h"
#include "sim/ArenaSimulation.h"

namespace {

// Whole battles of the game's world and content, as `korvane sim` runs them.
class ArenaSimulationTest : public ::testing::Test {
protected:
    void SetUp() override {
        _previousRoots = engine::FileUtils::getInstance()->getSearchPaths();
        engine::FileUtils::getInstance()->setSearchPaths({KORVANE_RESOURCES});
    }
    void TearDown() override { engine::FileUtils::getInstance()->setSearchPaths(_previousRoots); }

    // Gives the first participant marked as the player, or null if there is none. The pointer
    // leads into result.participants, so it must not outlive that result.
    static const ParticipantResult* playerOf(const BattleResult& result) {
        for (const ParticipantResult& p : result.participants) {
            if (p.player) {
                return &p;
            }
        }
        return nullptr;
    }
    // The member pointer chooses the field to add up, so kills and deaths share one sum.
    static int total(const BattleResult& result, int ParticipantResult::*field) {
        return std::accumulate(result.participants.begin(), result.participants.end(), 0,
                               [field](int sum, const auto& p) { return sum + p.*field; });
    }

private:
    std::vector<std::string> _previousRoots;
};

TEST_F(ArenaSimulationTest, ATimedBattleRunsOneSecondPastItsCountdownWithEverySeatDriven) {
    ArenaSimulation simulation;
    ASSERT_TRUE(simulation.isReady());
    // The settings give the rule, the seconds on the clock and the seed; 20 s on the clock make 21
    // × 60 = 1260 frames.
    const BattleResult result = simulation.runBattle({MODE_ARENA_TIMED, 20, 3});
    // The clock shows 00:00 for a second before the battle ends.
    EXPECT_EQ(result.frames, 21 * 60);
    ASSERT_GE(result.participants.size(), 10u);
    const ParticipantResult* player = playerOf(result);
    ASSERT_NE(player, nullptr);
    const auto& shots = player->shots;
    EXPECT_GT(std::accumulate(shots.begin(), shots.end(), 0), 0);
    // Everyone stays under the timed rule, so every kill booked is someone's death.
    EXPECT_EQ(total(result, &ParticipantResult::kills), result.kills);
    EXPECT_EQ(total(result, &ParticipantResult::deaths), result.kills);
    // The grid spreads the same kills over its cells, so its sum must match too.
    EXPECT_EQ(std::accumulate(result.killGrid.counts.begin(), result.killGrid.counts.end(), 0),
              result.kills);
    for (size_t i = 0; i < result.participants.size(); ++i) {
        // Participants come ordered by rank, so index 0 holds rank 1.
        EXPECT_EQ(result.participants[i].rank, static_cast<int>(i) + 1);
        EXPECT_GE(result.participants[i].highestLevel, 1);
    }
}

TEST_F(ArenaSimulationTest, AnEliminationBattleEndsWhenThePlayerFallsOrTheTimeIsUp) {
    ArenaSimulation simulation;
    ASSERT_TRUE(simulation.isReady());
    for (uint32_t seed : {1u, 2u, 3u}) {
        const BattleResult result = simulation.runBattle({MODE_ARENA_ELIMINATION, 60, seed});
        const ParticipantResult* player = playerOf(result);
        ASSERT_NE(player, nullptr);
        // Two yes-or-no answers are compared: a battle shorter than 3600 frames must have the
        // player's one death, and a full one must not.
        EXPECT_EQ(player->deaths == 1, result.frames < 60 * 60) << "seed " << seed;
        EXPECT_LE(result.frames, 60 * 60);
        for (const ParticipantResult& p : result.participants) {
            // Rank 0 is kept for the eliminated; a survivor has some other rank.
            EXPECT_EQ(p.eliminated, p.rank == 0);
            EXPECT_LE(p.deaths, 1);  // nobody comes back
        }
    }
}

}  // namespace
