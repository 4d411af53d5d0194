#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "sim/StageReport.h"

namespace {

TEST(StageReportTest, StageRangesAreOneStageOrAnAscendingRangeWithinTheForty) {
    const struct {
        const char* text;
        bool ok;
        int first, last;
    } cases[] = {
        {"7", true, 7, 7},    {"1-40", true, 1, 40}, {"12-12", true, 12, 12}, {"0", false, 0, 0},
        {"41", false, 0, 0},  {"5-3", false, 0, 0},  {"1-41", false, 0, 0},   {"1-", false, 0, 0},
        {"a-b", false, 0, 0}, {"3-4x", false, 0, 0},
    };
    for (const auto& c : cases) {
        int first = 0, last = 0;
        EXPECT_EQ(StageReport::parseRange(c.text, first, last), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(first, c.first) << c.text;
            EXPECT_EQ(last, c.last) << c.text;
        }
    }
}

TEST(StageReportTest, EachRunSaysHowItWentAndTheTableCountsEachStagesClears) {
    std::vector<StageRun> runs(3);
    runs[0] = {4, 1, true, false, 12.5, 1500, 3, 20, 5, 0};
    runs[1] = {4, 2, false, false, 30.0, 700, 0, 40, 4, 0};
    runs[2] = {5, 1, false, true, 300.0, 0, 0, 90, 0, 0};
    std::ostringstream out;
    for (const StageRun& run : runs) {
        StageReport::printRun(run, false, out);
    }
    StageReport::printClearRates(runs, false, out);
    EXPECT_EQ(out.str(),
              "stage  4 seed    1: won         12.5 s  score  1500  medal 3  shots   20  hits    5 "
              "(25 %)  coins 0\n"
              "stage  4 seed    2: lost        30.0 s  score   700  medal 0  shots   40  hits    4 "
              "(10 %)  coins 0\n"
              "stage  5 seed    1: undecided  300.0 s  score     0  medal 0  shots   90  hits    0 "
              "(0 %)  coins 0\n"
              "stage  kind    runs  won  clear rate  mean time  mean score\n"
              "    4  enemies    2    1        50 %     21.2 s        1100\n"
              "    5  crates     1    0         0 %    300.0 s           0\n");
}

}  // namespace
