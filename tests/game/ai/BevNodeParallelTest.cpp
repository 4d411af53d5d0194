/*
 * Checks when a node that ticks its children side by side finishes, under each finish condition,
 * and what it does to them when it stops. Scripts give an action's result for each tick, and the
 * driver's journal records every enter, execute and exit, so the tests can see which child was
 * ticked and in which order. After finishing or being abandoned, the node must have its child
 * statuses back at executing, ready for another run.
 */
#include <gtest/gtest.h>

#include "ScriptedAction.h"
#include "ai/BevNodeParallel.h"
#include "support/CaseName.h"

namespace {

using bevtest::Journal;
using bevtest::TreeDriver;
using MBev::BevNodeParallel;

void expectAllExecuting(const BevNodeParallel& node) {
    // Goes over every slot, including those without a child, since a reset covers them all.
    for (unsigned i = 0; i < MBev::MAX_CHILDREN; ++i) {
        EXPECT_EQ(node.GetChildStatus(i), MBev::STATUS_EXECUTING) << "slot " << i;
    }
}

TEST(BevNodeParallel, FinishOnAllWaitsForTheLastChild) {
    TreeDriver driver;
    BevNodeParallel root(MBev::FINISH_ON_ALL);
    driver.addAction(root, "A", {1});
    driver.addAction(root, "B", {0, 0, 1});
    EXPECT_EQ(driver.steps(root, 2), (std::vector<int>{0, 0}));
    EXPECT_EQ(root.GetChildStatus(0), MBev::STATUS_FINISH);
    EXPECT_EQ(driver.step(root), MBev::STATUS_FINISH);
    // A stopped in the first step and is not ticked again while B uses up its three results.
    EXPECT_EQ(driver.journal, (Journal{"A enter", "A execute", "A exit 1", "B enter", "B execute",
                                       "B execute", "B execute", "B exit 1"}));
    expectAllExecuting(root);
}

TEST(BevNodeParallel, FinishOnAllCountsAnErrorAsStopped) {
    TreeDriver driver;
    BevNodeParallel root(MBev::FINISH_ON_ALL);
    driver.addAction(root, "A", {-1});
    driver.addAction(root, "B", {1});
    // A's error does not come out as the node's result: both children have stopped, so the node
    // reports finish.
    EXPECT_EQ(driver.step(root), MBev::STATUS_FINISH);
}

TEST(BevNodeParallel, FinishOnAnyStopsAtTheFirstStoppedChild) {
    TreeDriver driver;
    BevNodeParallel root(MBev::FINISH_ON_ANY);
    driver.addAction(root, "A", {0, -1});
    driver.addAction(root, "B", {0, 0});
    // In the second step A ends with an error, which is enough to finish the node with 1.
    EXPECT_EQ(driver.steps(root, 2), (std::vector<int>{0, 1}));
    // B is not ticked in the step where A stopped.
    EXPECT_EQ(driver.journal,
              (Journal{"A enter", "A execute", "B enter", "B execute", "A execute", "A exit -1"}));
    expectAllExecuting(root);
}

TEST(BevNodeParallel, DoesNotAskAStoppedChild) {
    TreeDriver driver;
    BevNodeParallel root(MBev::FINISH_ON_ALL);
    bool aAllowed = true;
    driver.addAction(root, "A", {1}, &aAllowed);
    driver.addAction(root, "B", {0, 0});
    driver.step(root);
    // A has already finished, so taking away its permission must not hold back B, which is still
    // running.
    aAllowed = false;
    EXPECT_TRUE(root.Evaluate(driver.input));
}

TEST(BevNodeParallel, TransitionAbandonsEveryChild) {
    TreeDriver driver;
    BevNodeParallel root(MBev::FINISH_ON_ALL);
    driver.addAction(root, "A", {1});
    driver.addAction(root, "B", {0});
    driver.step(root);
    driver.journal.clear();
    root.Transition(driver.input);
    // A had already left by itself, so B alone is cut off, with -1 as its exit result.
    EXPECT_EQ(driver.journal, (Journal{"B exit -1"}));
    expectAllExecuting(root);
}

struct UnknownConditionCase {
    const char* name;
    int children;
    int result;
};
void PrintTo(const UnknownConditionCase& c, std::ostream* os) {
    *os << c.name;
}

class BevNodeParallelUnknownConditionTest : public ::testing::TestWithParam<UnknownConditionCase> {
};

TEST_P(BevNodeParallelUnknownConditionTest, TicksNoChild) {
    TreeDriver driver;
    // A value the node has no finish rule for. It then ticks nothing: without children it reports
    // finish, with two it stays executing.
    BevNodeParallel root(static_cast<MBev::E_ParallelFinishCondition>(3));
    for (int i = 0; i < GetParam().children; ++i) {
        driver.addAction(root, "A");
    }
    EXPECT_EQ(driver.step(root), GetParam().result);
    EXPECT_TRUE(driver.journal.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Children, BevNodeParallelUnknownConditionTest,
    ::testing::Values(UnknownConditionCase{"noChildren", 0, MBev::STATUS_FINISH},
                      UnknownConditionCase{"twoChildren", 2, MBev::STATUS_EXECUTING}),
    CaseName());

}  // namespace
