/*
 * Compares two selectors that run one child at a time: one lets an earlier child cut off the
 * running one, the other stays with the running child as long as that may run. Each action reads
 * its permission through a pointer to a local flag, so a test changes the choice by flipping the
 * flag between steps. The journal then shows which branch was left, with exit -1, and which was
 * entered.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ScriptedAction.h"
#include "ai/BevNodeNonePrioritySelector.h"
#include "ai/BevNodePrioritySelector.h"
#include "support/CaseName.h"

namespace {

using bevtest::Journal;
using bevtest::TreeDriver;

// Three actions A, B, C; only C may run at first, and it runs until told otherwise. After one
// step A becomes possible too.
struct SelectorCase {
    const char* name;
    // Builds a new node for each test; both kinds are handled through the priority selector's
    // type.
    std::function<std::unique_ptr<MBev::BevNodePrioritySelector>()> make;
    // The journal of the second step alone, where the two kinds differ.
    Journal secondStep;
};
void PrintTo(const SelectorCase& c, std::ostream* os) {
    *os << c.name;
}

class BevNodeSelectorTest : public ::testing::TestWithParam<SelectorCase> {};

TEST_P(BevNodeSelectorTest, ReactsToAHigherChildBecomingPossible) {
    TreeDriver driver;
    auto root = GetParam().make();
    bool aAllowed = false;
    bool bAllowed = false;
    bool cAllowed = true;
    driver.addAction(*root, "A", {}, &aAllowed);
    driver.addAction(*root, "B", {}, &bAllowed);
    // C is scripted to keep running for three ticks, so it is still busy when A becomes possible.
    driver.addAction(*root, "C", {0, 0, 0}, &cAllowed);

    EXPECT_EQ(driver.step(*root), MBev::STATUS_EXECUTING);
    EXPECT_EQ(driver.journal, (Journal{"C enter", "C execute"}));
    EXPECT_EQ(root->GetLastSelectedIndex(), 2u);

    // Drops the first step's entries, so that the comparison below covers the second step alone.
    driver.journal.clear();
    aAllowed = true;
    driver.step(*root);
    EXPECT_EQ(driver.journal, GetParam().secondStep);
}

// Changing branch takes a single step: C is cut off, then A enters, runs and finishes. The other
// kind just ticks C once more.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BevNodeSelectorTest,
    ::testing::Values(SelectorCase{"priorityCutsOffTheRunningBranch",
                                   [] { return std::make_unique<MBev::BevNodePrioritySelector>(); },
                                   {"C exit -1", "A enter", "A execute", "A exit 1"}},
                      SelectorCase{
                          "nonePriorityKeepsTheRunningBranch",
                          [] { return std::make_unique<MBev::BevNodeNonePrioritySelector>(); },
                          {"C execute"}}),
    CaseName());

TEST(BevNodeNonePrioritySelector, ChoosesAgainWhenTheRunningBranchBecomesImpossible) {
    TreeDriver driver;
    MBev::BevNodeNonePrioritySelector root;
    bool aAllowed = false;
    bool bAllowed = true;
    driver.addAction(root, "A", {}, &aAllowed);
    driver.addAction(root, "B", {0, 0}, &bAllowed);
    driver.step(root);
    aAllowed = true;
    bAllowed = false;
    driver.journal.clear();
    // B may no longer run, so even this selector gives it up. A is chosen and finishes within the
    // same step, hence finish and not executing.
    EXPECT_EQ(driver.step(root), MBev::STATUS_FINISH);
    EXPECT_EQ(driver.journal, (Journal{"B exit -1", "A enter", "A execute", "A exit 1"}));
}

TEST(BevNodePrioritySelector, RefusesWhenNoChildMayRun) {
    TreeDriver driver;
    MBev::BevNodePrioritySelector root;
    bool allowed = false;
    driver.addAction(root, "A", {}, &allowed);
    EXPECT_FALSE(root.Evaluate(driver.input));
    // After a refusal no child is left selected.
    EXPECT_EQ(root.GetCurrentSelectedIndex(), MBev::INVALID_CHILD_INDEX);
}

TEST(BevNodePrioritySelector, ForgetsAFinishedChild) {
    TreeDriver driver;
    MBev::BevNodePrioritySelector root;
    driver.addAction(root, "A", {0, 1});
    EXPECT_EQ(driver.steps(root, 2), (std::vector<int>{0, 1}));
    // The finished child must be forgotten, or the Transition() below would send it a second exit.
    EXPECT_EQ(root.GetLastSelectedIndex(), MBev::INVALID_CHILD_INDEX);

    // Abandoning it now has nothing to cut off.
    driver.journal.clear();
    root.Transition(driver.input);
    EXPECT_TRUE(driver.journal.empty());
}

}  // namespace
