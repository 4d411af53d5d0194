/*
 * Checks what the node kinds share: index checks against the number of children, the limit on
 * children, preconditions, and ownership of the whole tree. The index test runs once per node kind
 * through a factory, while the other node tests build small trees by hand. Ownership is shown by
 * counters that outlive the tree and are raised by destructors. The last test covers AnyData, the
 * typed reference through which nodes get their input and output.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ScriptedAction.h"
#include "ai/BevNodeLoop.h"
#include "ai/BevNodeNonePrioritySelector.h"
#include "ai/BevNodeParallel.h"
#include "ai/BevNodePrioritySelector.h"
#include "ai/BevNodeSequence.h"
#include "engine/base/Log.h"
#include "support/CaseName.h"

namespace {

struct NodeKind {
    const char* name;
    // A factory rather than a node, since googletest copies its parameters and a unique_ptr cannot
    // be copied. Each call makes a fresh node without children.
    std::function<std::unique_ptr<MBev::BevNode>()> make;
};
void PrintTo(const NodeKind& c, std::ostream* os) {
    *os << c.name;
}

class BevNodeKindTest : public ::testing::TestWithParam<NodeKind> {};

TEST_P(BevNodeKindTest, ChecksChildIndexesAgainstTheChildCount) {
    auto node = GetParam().make();
    // Without children even index 0 is out of range.
    EXPECT_FALSE(node->_bCheckIndex(0));
    EXPECT_FALSE(node->_bCheckIndex(MBev::INVALID_CHILD_INDEX));
    node->AddChild(std::make_unique<MBev::BevNodeTerminal>());
    EXPECT_TRUE(node->_bCheckIndex(0));
    EXPECT_FALSE(node->_bCheckIndex(1));
    EXPECT_FALSE(node->_bCheckIndex(MBev::INVALID_CHILD_INDEX));
    // The largest unsigned value must fail as well, so a wrapped index is refused like one just
    // past the end.
    EXPECT_FALSE(node->_bCheckIndex(~0u));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, BevNodeKindTest,
    ::testing::Values(
        NodeKind{"prioritySelector",
                 [] { return std::make_unique<MBev::BevNodePrioritySelector>(); }},
        NodeKind{"nonePrioritySelector",
                 [] { return std::make_unique<MBev::BevNodeNonePrioritySelector>(); }},
        NodeKind{"sequence", [] { return std::make_unique<MBev::BevNodeSequence>(); }},
        NodeKind{"parallel", [] { return std::make_unique<MBev::BevNodeParallel>(); }},
        NodeKind{"loop", [] { return std::make_unique<MBev::BevNodeLoop>(); }},
        NodeKind{"terminal", [] { return std::make_unique<MBev::BevNodeTerminal>(); }}),
    CaseName());

TEST(BevNode, RefusesASeventeenthChild) {
    MBev::BevNodeSequence node;
    // The name is what the test looks for in the log, so the message must say which node was full.
    node.SetName("patrol");
    for (unsigned i = 0; i < MBev::MAX_CHILDREN; ++i) {
        ASSERT_NE(node.AddChild(std::make_unique<MBev::BevNodeTerminal>()), nullptr);
    }
    engine::LogCapture log;
    EXPECT_EQ(node.AddChild(std::make_unique<MBev::BevNodeTerminal>()), nullptr);
    EXPECT_TRUE(log.contains("patrol"));
    // The refused child must not change the count, so the last valid index stays MAX_CHILDREN - 1.
    EXPECT_EQ(node.GetChildCount(), MBev::MAX_CHILDREN);
    EXPECT_TRUE(node._bCheckIndex(MBev::MAX_CHILDREN - 1));
    EXPECT_FALSE(node._bCheckIndex(MBev::MAX_CHILDREN));
}

TEST(BevNode, PreconditionDecidesBeforeTheNode) {
    bevtest::TreeDriver driver;
    MBev::BevNodeTerminal node;
    bool allowed = false;
    // The condition keeps a reference to the flag, so flipping the variable below changes the next
    // answer without setting a new precondition.
    node.SetPrecondition(std::make_unique<bevtest::FlagCondition>(allowed));
    EXPECT_FALSE(node.Evaluate(driver.input));
    allowed = true;
    EXPECT_TRUE(node.Evaluate(driver.input));
}

// Counts destructions, to show a tree destroys each child and precondition exactly once.
struct Counted {
    // Refers to a counter in the test, which has to outlive the node or condition that raises it.
    int& destroyed;
};

class CountedNode : public MBev::BevNodeTerminal {
public:
    explicit CountedNode(int& destroyed) : _counted{destroyed} {}
    // The count goes up here and not in Counted, which has no destructor of its own.
    ~CountedNode() override { ++_counted.destroyed; }

private:
    Counted _counted;
};

class CountedCondition : public MBev::BevNodePrecondition {
public:
    explicit CountedCondition(int& destroyed) : _counted{destroyed} {}
    ~CountedCondition() override { ++_counted.destroyed; }
    bool ExternalCondition(const MBev::AnyData&) const override { return true; }

private:
    Counted _counted;
};

TEST(BevNode, DestroysItsChildrenAndPreconditionsOnce) {
    int nodes = 0;
    int conditions = 0;
    {
        // The inner scope destroys the tree before the counters are read. The leaf in the loop and
        // the root's second child make 2 nodes; the root's and the leaf's preconditions make 2
        // conditions. The loop itself is not counted.
        auto root = std::make_unique<MBev::BevNodeSequence>();
        root->SetPrecondition(std::make_unique<CountedCondition>(conditions));
        auto* loop = root->AddChild(std::make_unique<MBev::BevNodeLoop>(2));
        auto* leaf = loop->AddChild(std::make_unique<CountedNode>(nodes));
        leaf->SetPrecondition(std::make_unique<CountedCondition>(conditions));
        root->AddChild(std::make_unique<CountedNode>(nodes));
    }
    EXPECT_EQ(nodes, 2);
    EXPECT_EQ(conditions, 2);
}

TEST(AnyData, HandsBackOnlyTheTypeItHolds) {
    int value = 5;
    const int fixed = 6;
    // Built from a plain int, it answers for both int and const int; built from a const int, it
    // refuses the writable type. A wrong type gives null, not a conversion.
    const MBev::AnyData writable(value);
    const MBev::AnyData readOnly(fixed);
    EXPECT_EQ(writable.get<int>(), &value);
    EXPECT_EQ(writable.get<const int>(), &value);
    EXPECT_EQ(writable.get<float>(), nullptr);
    EXPECT_EQ(readOnly.get<const int>(), &fixed);
    EXPECT_EQ(readOnly.get<int>(), nullptr);
}

}  // namespace
