/*
 * Checks how stage ranges are read and what StageReport prints for runs, as text and as JSON. No
 * stage is played: the cases fill StageRun records by hand, print them into string streams and
 * compare the output, whole in one case and by fragments in the other. The table groups the runs
 * by stage and works out clear rates, noise, rises and early losses, so the expected figures can
 * be recomputed from the records.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "game/FreshSettings.h"
#include "sim/StageReport.h"

namespace {

// Telling an award stage from an enemy one opens the player's data, which side by side tests
// must not share: a store of the test's own.
class StageReportTest : public ::testing::Test {
protected:
    FreshSettings settings;
};

TEST_F(StageReportTest, StageRangesAreOneStageOrAnAscendingRangeWithinTheForty) {
    const struct {
        const char* text;
        bool ok;
        // Compared only where ok is true; the zeros in the refused rows are not checked.
        int first, last;
    } cases[] = {
        {"7", true, 7, 7},    {"1-40", true, 1, 40}, {"12-12", true, 12, 12}, {"0", false, 0, 0},
        {"41", false, 0, 0},  {"5-3", false, 0, 0},  {"1-41", false, 0, 0},   {"1-", false, 0, 0},
        {"a-b", false, 0, 0}, {"3-4x", false, 0, 0},
    };
    for (const auto& c : cases) {
        int first = 0, last = 0;
        // The text is taken whole or not at all: "3-4x" fails on its last letter, "1-" on its
        // absent end and "5-3" on its order.
        EXPECT_EQ(StageReport::parseRange(c.text, first, last), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(first, c.first) << c.text;
            EXPECT_EQ(last, c.last) << c.text;
        }
    }
}

TEST_F(StageReportTest, EachRunSaysHowItWentAndTheTableCountsEachStagesClears) {
    std::vector<StageRun> runs(3);
    // Filled by position: stage, seed, won, timedOut, seconds, score, medal, shots, hits, coins.
    // Here 5 hits from 20 shots print as 25 %.
    runs[0] = {4, 1, true, false, 12.5, 1500, 3, 20, 5, 0};
    runs[1] = {4, 2, false, false, 30.0, 700, 0, 40, 4, 0};
    // A run that timed out prints as undecided, yet the table still counts it among the stage's
    // runs.
    runs[2] = {5, 1, false, true, 300.0, 0, 0, 90, 0, 0};
    std::ostringstream out;
    for (const StageRun& run : runs) {
        StageReport::printRun(run, false, out);
    }
    // Stage 4 wins one of two: 50 %, with noise √(0.5 × 0.5 / 2) = 35.4 points, mean time (12.5 +
    // 30) / 2 = 21.25 s and mean score (1500 + 700) / 2 = 1100. Stage 5 has the lower rate but
    // holds crates, so the lowest enemy stage is still 4.
    StageReport::printClearRates(runs, false, out);
    EXPECT_EQ(
        out.str(),
        "stage  4 seed    1: won         12.5 s  score  1500  medal 3  shots   20  hits    5 "
        "(25 %)  coins 0\n"
        "stage  4 seed    2: lost        30.0 s  score   700  medal 0  shots   40  hits    4 "
        "(10 %)  coins 0\n"
        "stage  5 seed    1: undecided  300.0 s  score     0  medal 0  shots   90  hits    0 "
        "(0 %)  coins 0\n"
        "stage  kind    runs  won  clear rate  noise   rise  lost in 5 s  mean time  "
        "mean score\n"
        "    4  enemies    2    1        50 %   35.4                 0 %     21.2 s        "
        "1100\n"
        "    5  crates     1    0         0 %    0.0                 0 %    300.0 s           "
        "0\n"
        "lowest enemy stage: 4, 50 %\n");
}

// Stage 6 climbs over stage 4 across the award stage between them, by more than stage 7 over 6;
// the early losses count against the losses only, and a run that timed out is no early loss.
TEST_F(StageReportTest, TheTableNamesTheLargestRiseBetweenEnemyStagesAndTheEarlyLosses) {
    const struct {
        int stage;
        bool won;
        bool timedOut;
        double seconds;
    } played[] = {
        {4, false, false, 3.0}, {4, false, false, 20.0}, {4, false, false, 4.5},
        {4, true, false, 30},   {5, true, false, 40.0},  {6, true, false, 30.0},
        {6, true, false, 31.0}, {6, true, false, 32},    {6, false, true, 2.0},
        {7, true, false, 30.0}, {7, true, false, 25.0},  {7, true, false, 33},
        {7, true, false, 28.0},
    };
    std::vector<StageRun> runs;
    for (const auto& p : played) {
        // Fields not set here keep their defaults; the figures checked below need only these four.
        StageRun run;
        run.stage = p.stage;
        run.won = p.won;
        run.timedOut = p.timedOut;
        run.seconds = p.seconds;
        runs.push_back(run);
    }
    std::ostringstream text, json;
    StageReport::printClearRates(runs, false, text);
    StageReport::printClearRates(runs, true, json);
    // One win in four is 25 %, with noise √(0.25 × 0.75 / 4) = 21.7 points. Of the three losses,
    // those at 3.0 and 4.5 s are early: 67 %.
    EXPECT_NE(text.str().find("    4  enemies    4    1        25 %   21.7                67 %"),
              std::string::npos)
        << text.str();
    // Three wins in four are 75 %, 50 points above stage 4. The fourth run timed out at 2.0 s, so
    // the stage has no losses at all.
    EXPECT_NE(text.str().find("    6  enemies    4    3        75 %   21.7    +50          0 %"),
              std::string::npos)
        << text.str();
    // The noise of a rise joins that of its two stages: √(21.7² + 21.7²) = 30.6.
    EXPECT_NE(text.str().find("largest rise between consecutive enemy stages: 4 -> 6, +50.0 "
                              "points (noise 30.6)\nlowest enemy stage: 4, 25 %\n"),
              std::string::npos)
        << text.str();
    // Four wins in four leave no noise and a rise of 100 - 75 = 25. With no losses to divide by,
    // the early share is given as 0.
    EXPECT_NE(json.str().find("{\"stage\":7,\"kind\":\"enemies\",\"runs\":4,\"won\":4,"
                              "\"clearRate\":100.0,\"noise\":0.0,\"rise\":25.0,\"losses\":0,"
                              "\"lostIn5s\":0}"),
              std::string::npos)
        << json.str();
    EXPECT_NE(json.str().find("{\"largestRise\":{\"from\":4,\"to\":6,\"points\":50.0,"
                              "\"noise\":30.6}}"),
              std::string::npos)
        << json.str();
}

}  // namespace
