#include <gtest/gtest.h>

#include "allocation/CountingAllocator.h"
#include "engine/base/Retained.h"
#include "engine/scene/Node.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class ReaddedNodeTest : public EngineTest {};

struct CountingNode : Node {
    int updates = 0;
    void update(float) override { ++updates; }
};

// A battle adds and removes the same nodes again and again (its bullets, each with a picture
// and a per-frame update): once each has been through it, that makes nothing.
TEST_F(ReaddedNodeTest, ANodeAddedAndRemovedAgainWithItsChildAndItsUpdateAllocatesNothing) {
    Node* world = Node::create();
    scene->addChild(world);
    const Retained<CountingNode> shot(autoreleased(new CountingNode(), true));
    shot->addChild(Node::create());
    auto cycle = [&] {
        world->addChild(shot.get());
        shot->scheduleUpdate();
        step(2);
        shot->removeFromParent();
        step(1);
    };
    cycle();
    cycle();
    const int before = shot->updates;
    const Allocations made = allocationsOf([&] {
        for (int i = 0; i < 20; ++i) {
            cycle();
        }
    });
    EXPECT_EQ(made.count, 0u) << "the first from:\n" << made.firstStack;
    EXPECT_EQ(shot->updates - before, 40);
}

}  // namespace
