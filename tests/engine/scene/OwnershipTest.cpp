/*
 * Checks that nodes die when their last owner lets go and that nothing tied to them acts
 * afterwards. A node that reports its own destruction is given work such as timers and actions,
 * then leaves the scene while the frames run on. The last test follows a parent's child list
 * through removals and a return.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/event/EventListener.h"
#include "engine/event/NotificationCenter.h"
#include "engine/scene/ActionManager.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// Notes its own destruction.
class Mortal : public Node {
public:
    // The destructor writes through the pointer, so the flag has to outlive the node.
    static Mortal* create(bool* destroyed) {
        auto* node = new Mortal();
        node->_destroyed = destroyed;
        return autoreleased(node, node->init());
    }
    ~Mortal() override { *_destroyed = true; }

private:
    bool* _destroyed = nullptr;
};

using OwnershipTest = EngineTest;

// A node registered with all four registries goes the moment its last owner lets it go, even
// when it was taken out of the scene without clean-up, and leaves every registry behind it.
TEST_F(OwnershipTest, ADestroyedNodeLeavesAllFourRegistries) {
    bool destroyed = false;
    Mortal* node = Mortal::create(&destroyed);
    scene->addChild(node);
    int ticks = 0;
    int heard = 0;
    node->schedule([&ticks](float) { ++ticks; }, "tick");
    auto* spin = RepeatForever::create(RotateBy::create(1.0f, 90.0f));
    // The test keeps references of its own to the action and the listener, so both can be examined
    // after the node has gone.
    spin->retain();
    node->runAction(spin);
    auto* touch = EventListenerTouchOneByOne::create();
    touch->retain();
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, node);
    NotificationCenter::getInstance()->addObserver(
        node, [&heard](Ref*) { ++heard; }, "ownership-news");
    // Two ticks prove the timer was live. By now the scene is the node's sole owner, which the
    // check right after the removal relies on.
    step(2);
    ASSERT_EQ(ticks, 2);

    node->removeFromParentAndCleanup(false);
    EXPECT_TRUE(destroyed);
    step(3);
    NotificationCenter::getInstance()->postNotification("ownership-news");
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(heard, 0);
    // One reference, the test's own, means the finished node's action is held by nobody else.
    EXPECT_EQ(spin->getReferenceCount(), 1u);
    EXPECT_FALSE(touch->isRegistered());
    EXPECT_EQ(touch->getSceneGraphNode(), nullptr);
    spin->release();
    touch->release();
}

TEST_F(OwnershipTest, AnActionMayRemoveItsOwnTargetAndTheRestOfItsActionsStop) {
    bool destroyed = false;
    Mortal* node = Mortal::create(&destroyed);
    scene->addChild(node);
    int counted = 0;
    node->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(kFrame), CallFunc::create([&counted] { ++counted; }))));
    // The delay of three frames leaves the node alive after two steps and gone after the third.
    node->runAction(Sequence::create(DelayTime::create(3 * kFrame), RemoveSelf::create(false)));
    step(2);
    ASSERT_FALSE(destroyed);
    step(1);
    ASSERT_TRUE(destroyed);
    // The total is read here rather than predicted, since both actions are due in the frame that
    // removes the node; what counts is that it stays put.
    int countedWhenGone = counted;
    step(5);
    EXPECT_EQ(counted, countedWhenGone);
}

// Children keep their order whichever of them leave, and a child that left may come back.
TEST_F(OwnershipTest, ChildrenLeavingInAnyOrderKeepTheOthersInOrder) {
    Node* parent = Node::create();
    std::vector<Node*> children;
    for (int i = 0; i < 8; ++i) {
        Node* child = Node::create();
        child->setTag(i);
        parent->addChild(child);
        children.push_back(child);
    }
    Node* back = children[5];
    back->retain();
    // Takes one from the middle, the first, the last, and then 5. That leaves 1, 2, 4, 6, and the
    // returning 5 joins at the end, not at its old place.
    for (int index : {3, 0, 7, 5}) {
        children[static_cast<size_t>(index)]->removeFromParent();
    }
    EXPECT_EQ(parent->getChildrenCount(), 4u);
    parent->addChild(back);
    std::vector<int> tags;
    for (Node* child : parent->getChildren()) {
        tags.push_back(child->getTag());
    }
    EXPECT_EQ(tags, (std::vector<int>{1, 2, 4, 6, 5}));
    EXPECT_EQ(parent->getChildByTag(4), children[4]);
    EXPECT_EQ(parent->getChildByTag(3), nullptr);
    back->removeFromParent();
    parent->removeAllChildren();
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_TRUE(parent->getChildren().empty());
    back->release();
}

}  // namespace
