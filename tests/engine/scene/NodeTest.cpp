/*
 * Checks the scene graph rules of Node: draw order, child lookup, transforms, cascading opacity
 * and colour, and the life cycle. Most tests build a small parent and child tree and ask it
 * directly, without stepping frames. The life-cycle tests attach nodes to the fixture's running
 * scene, since entering, exiting and the pausing of timers depend on it. Probe nodes write into a
 * journal held by the test, which reveals the order of the calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "support/EngineTest.h"

using engine::Node;
using engine::Vec2;

namespace {

// Records its life-cycle calls and its destruction.
class Probe : public Node {
public:
    static Probe* create(std::vector<std::string>* journal, const std::string& name) {
        auto* probe = new Probe();
        probe->_journal = journal;
        probe->setName(name);
        return engine::autoreleased(probe, probe->init());
    }
    // This writes to the journal as well, so the vector must outlive the node, not just its time
    // in the scene.
    ~Probe() override { _journal->push_back("free " + getName()); }
    void onEnter() override {
        Node::onEnter();
        _journal->push_back("enter " + getName());
    }
    void onExit() override {
        // The base call takes the children out first, so a child's line comes before its parent's.
        Node::onExit();
        _journal->push_back("exit " + getName());
    }
    void cleanup() override {
        Node::cleanup();
        _journal->push_back("cleanup " + getName());
    }

private:
    std::vector<std::string>* _journal = nullptr;
};

// Rotation and scale work in floats, so exact comparison would fail on rounding.
void expectNear(const Vec2& actual, const Vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

using NodeTest = EngineTest;

TEST_F(NodeTest, ChildrenDrawInZOrderAndInArrivalOrderAmongEquals) {
    Node* parent = Node::create();
    const char* names[] = {"a", "b", "c", "d", "e"};
    int zs[] = {1, -1, 0, 1, -1};
    for (int i = 0; i < 5; ++i) {
        parent->addChild(Node::create(), zs[i], names[i]);
    }
    std::string order;
    parent->setName("P");
    parent->visitInDrawOrder([&order](Node* n) { order += n->getName(); });
    // Negative z draws before the parent itself: b and e at -1, then P, then c at 0, then a and d
    // at 1.
    EXPECT_EQ(order, "bePcad");

    // Reordering gives a child a new arrival: it goes after the others of its new z.
    parent->reorderChild(parent->getChildByName("a"), 0);
    order.clear();
    parent->visitInDrawOrder([&order](Node* n) { order += n->getName(); });
    // The text is unchanged although "a" moved: it was the first at z 1 and is now the last at z
    // 0, after "c".
    EXPECT_EQ(order, "bePcad");
    // "c" already has z 0, yet the call still counts as a new arrival and puts it behind "a".
    parent->reorderChild(parent->getChildByName("c"), 0);
    order.clear();
    parent->visitInDrawOrder([&order](Node* n) { order += n->getName(); });
    EXPECT_EQ(order, "bePacd");
}

TEST_F(NodeTest, ReorderedChildGoesAfterItsNewEquals) {
    Node* parent = Node::create();
    parent->setName("P");
    for (const char* name : {"a", "b", "c"}) {
        parent->addChild(Node::create(), 0, name);
    }
    // The setter follows the same rule as reorderChild(): setting the current z again moves the
    // child to the end of its equals.
    parent->getChildByName("a")->setLocalZOrder(0);
    std::string order;
    parent->visitInDrawOrder([&order](Node* n) { order += n->getName(); });
    EXPECT_EQ(order, "Pbca");
}

TEST_F(NodeTest, LooksUpChildrenByTagAndName) {
    Node* parent = Node::create();
    Node* child = Node::create();
    // An integer as third argument sets the tag; a string there sets the name, as in the tests
    // above.
    parent->addChild(child, 0, 101);
    child->setName("lbNum");
    EXPECT_EQ(parent->getChildByTag(101), child);
    EXPECT_EQ(parent->getChildByName("lbNum"), child);
    EXPECT_EQ(parent->getChildByTag(7), nullptr);
    EXPECT_EQ(parent->getChildByName("none"), nullptr);
}

TEST_F(NodeTest, WorldTransformCombinesPositionAnchorRotationAndScale) {
    Node* parent = Node::create();
    parent->setPosition(100, 100);
    parent->setScale(2.0f);
    // The child's centre (5, 10) lands on its position (10, 0), which the parent doubles and
    // shifts to (120, 100). The point (5, 20) lies 10 above the centre; the clockwise quarter turn
    // makes that 10 to the right, and the scale makes it 20, giving (140, 100).
    Node* child = Node::create();
    child->setContentSize(engine::Size(10, 20));
    child->setAnchorPoint(Vec2(0.5f, 0.5f));
    child->setPosition(10, 0);
    child->setRotation(90);  // clockwise
    parent->addChild(child);

    // The child's centre sits at its position; its top edge midpoint points right after 90°.
    expectNear(child->convertToWorldSpace(Vec2(5, 10)), Vec2(120, 100));
    expectNear(child->convertToWorldSpace(Vec2(5, 20)), Vec2(140, 100));
    expectNear(child->convertToNodeSpace(Vec2(140, 100)), Vec2(5, 20));
    // The AR variants measure from the anchor point instead of the lower left corner, so (0, 0) is
    // the centre here.
    expectNear(child->convertToWorldSpaceAR(Vec2(0, 0)), Vec2(120, 100));
    expectNear(child->convertToNodeSpaceAR(Vec2(120, 100)), Vec2(0, 0));

    // The turn swaps the 10 by 20 size. Centred on x = 10, a width of 20 starts at 0.
    engine::Rect box = child->getBoundingBox();  // in the parent's space: 20 wide, 10 high
    EXPECT_NEAR(box.getMinX(), 0, 1e-3f);
    EXPECT_NEAR(box.size.width, 20, 1e-3f);
    EXPECT_NEAR(box.size.height, 10, 1e-3f);
}

TEST_F(NodeTest, OpacityCascadesAndColourCascadesOnlyWhenEnabled) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    child->setOpacity(128);
    parent->setOpacity(128);
    // 128 * 128 / 255 is about 64.25, shown as 64; the child's own value stays 128.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getOpacity(), 128);

    parent->setColor(engine::Color3B(255, 0, 0));
    // Opacity cascades by default but colour does not, so the child is still white.
    EXPECT_EQ(child->getDisplayedColor(), engine::Color3B::white());
    parent->setCascadeColorEnabled(true);
    EXPECT_EQ(child->getDisplayedColor(), engine::Color3B(255, 0, 0));

    parent->setCascadeOpacityEnabled(false);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
}

TEST_F(NodeTest, EnterAndExitFollowTheRunningSceneAndChildrenGoWithTheirParent) {
    std::vector<std::string> journal;
    {
        Probe* parent = Probe::create(&journal, "parent");
        parent->addChild(Probe::create(&journal, "child"));
        EXPECT_FALSE(parent->isRunning());
        scene->addChild(parent);
        EXPECT_TRUE(parent->isRunning());
        EXPECT_TRUE(parent->getChildren().at(0)->isRunning());
        // Gives up the pool's references, so the tree alone keeps the probes alive and removal
        // frees them at once.
        engine::AutoreleasePool::getInstance()->drain();
        journal.clear();
        parent->removeFromParent();
    }
    // Exit runs through the whole subtree before clean-up starts. The parent is freed first
    // because its destructor body writes its line before the base class lets go of the children.
    std::vector<std::string> expected = {"exit child",     "exit parent", "cleanup child",
                                         "cleanup parent", "free parent", "free child"};
    EXPECT_EQ(journal, expected);
}

TEST_F(NodeTest, RemovingWithoutCleanupKeepsActionsAndTimersForLater) {
    Node* node = Node::create();
    // Once removed from the scene, the node is kept alive by this reference alone.
    node->retain();
    scene->addChild(node);
    int fired = 0;
    node->schedule([&fired](float) { ++fired; }, "tick");
    node->removeFromParentAndCleanup(false);
    step(3);
    EXPECT_EQ(fired, 0);  // paused while out of the scene
    scene->addChild(node);
    step(3);
    // Counts only the three frames after the return; those spent outside are not made up for.
    EXPECT_EQ(fired, 3);

    node->removeFromParent();  // with clean-up
    scene->addChild(node);
    step(3);
    // Clean-up deleted the timer, so adding the node again does not bring it back.
    EXPECT_EQ(fired, 3);
    node->release();
}

}  // namespace
