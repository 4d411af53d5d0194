/*
 * Checks a node that runs its children one after another, one per step, and keeps its place
 * between steps. Finishing the last child, an error or a Transition() sends it back to the first.
 */
#include <gtest/gtest.h>

#include "ScriptedAction.h"
#include "ai/BevNodeSequence.h"

namespace {

using bevtest::Journal;
using bevtest::TreeDriver;

TEST(BevNodeSequence, RunsOneChildPerStep) {
    TreeDriver driver;
    MBev::BevNodeSequence root;
    driver.addAction(root, "A");
    driver.addAction(root, "B");
    driver.addAction(root, "C");
    // Each action finishes in its first tick, yet the sequence reports 0 until the third and last
    // child is done.
    EXPECT_EQ(driver.steps(root, 3), (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(root.GetCurrentIndex(), MBev::INVALID_CHILD_INDEX);
    EXPECT_EQ(driver.journal.front(), "A enter");
    EXPECT_EQ(driver.journal.back(), "C exit 1");
}

TEST(BevNodeSequence, StartsOverAfterAnError) {
    TreeDriver driver;
    MBev::BevNodeSequence root;
    driver.addAction(root, "A");
    driver.addAction(root, "B", {-1});
    driver.addAction(root, "C");
    // A finishes, B fails, and the third step runs A again instead of going on to C.
    EXPECT_EQ(driver.steps(root, 3), (std::vector<int>{0, -1, 0}));
    EXPECT_EQ(driver.journal.back(), "A exit 1");
    EXPECT_EQ(root.GetCurrentIndex(), 1u);
}

TEST(BevNodeSequence, AsksOnlyTheCurrentChild) {
    TreeDriver driver;
    MBev::BevNodeSequence root;
    bool aAllowed = true;
    bool bAllowed = false;
    driver.addAction(root, "A", {}, &aAllowed);
    driver.addAction(root, "B", {}, &bAllowed);
    // B's refusal does not matter yet, because A is next; once A has finished, the same call
    // fails.
    EXPECT_TRUE(root.Evaluate(driver.input));
    driver.step(root);
    EXPECT_FALSE(root.Evaluate(driver.input));
}

TEST(BevNodeSequence, TransitionAbandonsTheCurrentChildAndStartsOver) {
    TreeDriver driver;
    MBev::BevNodeSequence root;
    driver.addAction(root, "A");
    driver.addAction(root, "B", {0});
    // The first step finishes A and the second leaves B running, so there is a child to cut off.
    driver.steps(root, 2);
    root.Transition(driver.input);
    EXPECT_EQ(driver.journal.back(), "B exit -1");
    EXPECT_EQ(root.GetCurrentIndex(), MBev::INVALID_CHILD_INDEX);
}

TEST(BevNodeSequence, WithoutChildrenNeverRuns) {
    TreeDriver driver;
    MBev::BevNodeSequence root;
    EXPECT_FALSE(root.Evaluate(driver.input));
}

}  // namespace
