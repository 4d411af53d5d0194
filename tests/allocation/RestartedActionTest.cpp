#include <gtest/gtest.h>

#include "allocation/CountingAllocator.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/scene/Node.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class RestartedActionTest : public EngineTest {};

// A tank's tracks run while it drives and stop when it halts, many times a second across a
// battle: the same action run again on the same node must make nothing.
TEST_F(RestartedActionTest, AnActionRunAgainOnItsNodeAllocatesNothing) {
    Node* node = Node::create();
    scene->addChild(node);
    Action* spin = RepeatForever::create(RotateBy::create(1.0f, 360.0f));
    spin->retain();  // kept to run again, as a tank keeps its tracks'
    auto cycle = [&] {
        node->runAction(spin);
        step(3);
        node->stopAllActions();
        step(1);
    };
    cycle();
    cycle();
    const float before = node->getRotation();
    const Allocations made = allocationsOf([&] {
        for (int i = 0; i < 20; ++i) {
            cycle();
        }
    });
    EXPECT_EQ(made.count, 0u) << "the first from:\n" << made.firstStack;
    EXPECT_NE(node->getRotation(), before);
    spin->release();
}

}  // namespace
