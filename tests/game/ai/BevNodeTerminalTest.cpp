/*
 * Drives a terminal node of the behaviour tree through scripted results and checks when it enters,
 * executes and exits, the stage it is left in, and what its ancestors report as running. Most
 * tests hang a ScriptedAction under a sequence: the result goes from the script through the
 * sequence back to the driver, while the hooks write to the driver's journal. The driver is
 * declared before the tree, so the journal outlives the actions that hold a reference to it. A
 * step evaluates the root first and ticks it only when that succeeds.
 */
#include <gtest/gtest.h>

#include "ScriptedAction.h"
#include "ai/BevNodeSequence.h"
#include "support/CaseName.h"

namespace {

using bevtest::Journal;
using bevtest::TreeDriver;
using MBev::BevNodeTerminal;

struct TerminalCase {
    const char* name;
    // Taken from the front, one value per execute; once it is empty, the action finishes by
    // itself.
    std::deque<int> script;
    // One entry per step, so its length also decides how many steps the test makes.
    std::vector<int> results;
    Journal journal;
    // Stage after the last step: it tells an action that has exited from one still waiting for its
    // next tick.
    BevNodeTerminal::Stage stage;
};
void PrintTo(const TerminalCase& c, std::ostream* os) {
    *os << c.name;
}

class BevNodeTerminalTest : public ::testing::TestWithParam<TerminalCase> {};

TEST_P(BevNodeTerminalTest, EntersExecutesAndExitsByItsResults) {
    const TerminalCase& c = GetParam();
    TreeDriver driver;
    MBev::BevNodeSequence root;
    bevtest::ScriptedAction* action = driver.addAction(root, "A", c.script);
    // A refused step would show up here as kRefused (99), so this also checks that the root may
    // run on each step. With {0, 0, 1} the driver makes three steps.
    EXPECT_EQ(driver.steps(root, static_cast<int>(c.results.size())), c.results);
    EXPECT_EQ(driver.journal, c.journal);
    EXPECT_EQ(action->GetStage(), c.stage);
}

// Expected rule: 1 and negative results end the action, and the exit hook gets that same value;
// other results keep it running. So {2} ends after "A execute" with no exit and in STAGE_RUNNING,
// while {1, 1} goes through enter and exit twice because the first finish makes the node ready
// again.
INSTANTIATE_TEST_SUITE_P(Scripts, BevNodeTerminalTest,
                         ::testing::Values(TerminalCase{"finishAtOnce",
                                                        {1},
                                                        {1},
                                                        {"A enter", "A execute", "A exit 1"},
                                                        BevNodeTerminal::STAGE_READY},
                                           TerminalCase{"errorAtOnce",
                                                        {-1},
                                                        {-1},
                                                        {"A enter", "A execute", "A exit -1"},
                                                        BevNodeTerminal::STAGE_READY},
                                           TerminalCase{"anyNegativeIsAnError",
                                                        {-7},
                                                        {-7},
                                                        {"A enter", "A execute", "A exit -7"},
                                                        BevNodeTerminal::STAGE_READY},
                                           TerminalCase{"runsUntilItFinishes",
                                                        {0, 0, 1},
                                                        {0, 0, 1},
                                                        {"A enter", "A execute", "A execute",
                                                         "A execute", "A exit 1"},
                                                        BevNodeTerminal::STAGE_READY},
                                           TerminalCase{"otherPositiveKeepsRunning",
                                                        {2},
                                                        {2},
                                                        {"A enter", "A execute"},
                                                        BevNodeTerminal::STAGE_RUNNING},
                                           TerminalCase{"entersAgainAfterFinishing",
                                                        {1, 1},
                                                        {1, 1},
                                                        {"A enter", "A execute", "A exit 1",
                                                         "A enter", "A execute", "A exit 1"},
                                                        BevNodeTerminal::STAGE_READY}),
                         CaseName());

TEST(BevNodeTerminal, TransitionExitsARunningActionWithAnError) {
    TreeDriver driver;
    MBev::BevNodeSequence root;
    bevtest::ScriptedAction* action = driver.addAction(root, "A", {0});
    // The scripted 0 leaves the action running, which gives the transition something to exit.
    driver.step(root);
    // The script never returned a negative value, so the -1 in the journal comes from the
    // transition itself.
    root.Transition(driver.input);
    EXPECT_EQ(driver.journal, (Journal{"A enter", "A execute", "A exit -1"}));
    EXPECT_EQ(action->GetStage(), BevNodeTerminal::STAGE_READY);
    EXPECT_EQ(root.GetActiveNode(), nullptr);

    // Nothing runs any more, so a second transition has nothing to exit.
    root.Transition(driver.input);
    EXPECT_EQ(driver.journal.size(), 3u);
}

TEST(BevNodeTerminal, TellsEveryAncestorWhichActionRuns) {
    TreeDriver driver;
    MBev::BevNodeSequence root;
    // The parent owns the child once it is added; the returned pointer is only for looking at it
    // and is good while root lives.
    auto* inner = root.AddChild(std::make_unique<MBev::BevNodeSequence>());
    bevtest::ScriptedAction* action = driver.addAction(*inner, "A", {0});
    driver.step(root);
    EXPECT_EQ(inner->GetActiveNode(), action);
    EXPECT_EQ(root.GetActiveNode(), action);

    // The script held a single 0, so this second step finds it empty and finishes. The active node
    // is cleared, but the last active one is still remembered.
    driver.step(root);
    EXPECT_EQ(root.GetActiveNode(), nullptr);
    EXPECT_EQ(root.GetLastActiveNode(), action);
}

TEST(BevNodeTerminal, ReachesTheOwnersInputAndOutput) {
    struct Doubler : BevNodeTerminal {
        // Overrides execute alone and takes both pointers without a null check, which holds
        // because the driver wraps plain, writable ints.
        MBev::BevRunningStatus _DoExecute(const MBev::AnyData& input,
                                          MBev::AnyData& output) override {
            *output.get<int>() = 2 * *input.get<int>();
            return MBev::STATUS_FINISH;
        }
    };
    TreeDriver driver;
    MBev::BevNodeSequence root;
    root.AddChild(std::make_unique<Doubler>());
    // The driver's input refers to this variable and does not copy it, so a value set after
    // construction still reaches the action: 21 goes in, 42 comes out.
    driver.inputValue = 21;
    driver.step(root);
    EXPECT_EQ(driver.outputValue, 42);
}

}  // namespace
