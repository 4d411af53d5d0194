/*
 * Checks how a loop node counts the finishes of its child and what it reports after each step. In
 * the result lists 0 means still running, 1 finished and a negative number an error or refusal. An
 * action added without a script finishes each time it is ticked, so one step makes one round.
 */
#include <gtest/gtest.h>

#include "ScriptedAction.h"
#include "ai/BevNodeLoop.h"
#include "support/CaseName.h"

namespace {

using bevtest::TreeDriver;

struct LoopCase {
    const char* name;
    int loopCount;
    std::vector<int> results;
};
// GoogleTest finds this overload through the type's namespace and prints the name instead of raw
// bytes.
void PrintTo(const LoopCase& c, std::ostream* os) {
    *os << c.name;
}

class BevNodeLoopTest : public ::testing::TestWithParam<LoopCase> {};

TEST_P(BevNodeLoopTest, FinishesAfterItsChildFinishedLoopCountTimes) {
    TreeDriver driver;
    MBev::BevNodeLoop root(GetParam().loopCount);
    driver.addAction(root, "A");
    EXPECT_EQ(driver.steps(root, static_cast<int>(GetParam().results.size())), GetParam().results);
}

// With a count of 3, two rounds give 0, the third gives 1, and the count starts over. A count of
// -1 goes on without finishing, and 0 refuses to run.
INSTANTIATE_TEST_SUITE_P(Counts, BevNodeLoopTest,
                         ::testing::Values(LoopCase{"threeTimesThenAgain", 3, {0, 0, 1, 0, 0, 1}},
                                           LoopCase{"once", 1, {1, 1}},
                                           LoopCase{"forEver", -1, std::vector<int>(50, 0)},
                                           LoopCase{"never", 0, {bevtest::kRefused}}),
                         CaseName());

TEST(BevNodeLoop, PassesOnAChildError) {
    TreeDriver driver;
    MBev::BevNodeLoop root(3);
    driver.addAction(root, "A", {1, -1});
    // The first round finishes and counts as one of three; the error in the second is passed up at
    // once and sets the count back to 0.
    EXPECT_EQ(driver.steps(root, 2), (std::vector<int>{0, -1}));
    EXPECT_EQ(root.GetCurrentCount(), 0);
}

TEST(BevNodeLoop, TransitionStartsTheCountOver) {
    TreeDriver driver;
    MBev::BevNodeLoop root(3);
    driver.addAction(root, "A");
    driver.steps(root, 2);
    root.Transition(driver.input);
    // Two rounds were already done, so a kept count would have given 1 on the first of these
    // steps.
    EXPECT_EQ(driver.steps(root, 3), (std::vector<int>{0, 0, 1}));
}

TEST(BevNodeLoop, WithoutAChildNeverRuns) {
    TreeDriver driver;
    MBev::BevNodeLoop root(3);
    EXPECT_FALSE(root.Evaluate(driver.input));
}

}  // namespace
