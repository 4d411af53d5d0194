/*
 * Feeds the engine input it has to refuse, such as NaN frame times, null children and listeners
 * registered twice, and checks that the refusal is logged and leaves no trace. A table pairs each
 * misuse with a piece of the expected log line, and one parameterised test runs the whole table.
 * It compares the node and the Director with what SetUp built, then runs on to see that time still
 * advances. What is particular to a case, such as a timer that must not exist, is checked inside
 * that case.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <string>

#include "engine/action/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/event/EventListener.h"
#include "engine/event/NotificationCenter.h"
#include "engine/scene/EventDispatcher.h"
#include "support/CaseName.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// Every ordering comparison with NaN is false, so a test such as `dt < 0` does not catch it; it
// needs cases beside the negative and infinite ones.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// A running scene with a node in it, a second parent and a heartbeat: a timer every 0.5 s that
// must keep its beat through whatever a case feeds in.
class BadInputTest : public EngineTest {
public:
    // The lambdas in kCases are not members of the fixture and can use only what is public, hence
    // these forwarders and the public nodes.
    static void frame(float dt) { step(1, dt); }
    static Director* theDirector() { return director(); }
    static EventDispatcher* dispatcher() { return director()->getEventDispatcher(); }
    Scene* runningScene() const { return scene; }

    Node* node = nullptr;
    Node* other = nullptr;
    int beats = 0;

protected:
    // The base class comes first because it supplies `scene`. Position, scale and rotation get
    // values of their own, so a setter that let a bad value through shows up in expectUnchanged.
    // Some expected log texts hold them too: setting only y to minus infinity has to report (10,
    // -inf), with the 10 from here.
    void SetUp() override {
        EngineTest::SetUp();
        node = Node::create();
        node->setPosition(10, 20);
        node->setScale(2);
        node->setRotation(30);
        scene->addChild(node);
        other = Node::create();
        scene->addChild(other);
        scene->schedule([this](float) { ++beats; }, 0.5f, "heartbeat");
    }

    // The pending check matters as much as the running scene: a replacement takes effect at the
    // end of a frame, so a wrongly accepted one would still show the old scene here. A NaN that
    // got into the scale or rotation fails as well, since NaN equals nothing.
    void expectUnchanged() const {
        EXPECT_EQ(node->getParent(), scene);
        EXPECT_EQ(node->getPosition(), Vec2(10, 20));
        EXPECT_EQ(node->getScaleX(), 2.0f);
        EXPECT_EQ(node->getScaleY(), 2.0f);
        EXPECT_EQ(node->getRotation(), 30.0f);
        EXPECT_EQ(director()->getRunningScene(), scene);
        EXPECT_FALSE(director()->isSceneChangePending());
    }
};

struct Case {
    const char* name;
    std::function<void(BadInputTest&)> misuse;
    // What the log must say (part of the line).
    const char* logged;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case.
// Without it a failing parameter would be printed as raw bytes.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class TurnedAway : public BadInputTest, public ::testing::WithParamInterface<Case> {};

// Each misuse is refused with a line that names the entry point, the node, scene and clock
// stay as they were, and the heartbeat keeps its beat: two beats in the next second.
TEST_P(TurnedAway, IsLoggedAndTheEngineRunsOn) {
    step(1);
    int beatsBefore = beats;
    LogCapture log;
    GetParam().misuse(*this);
    EXPECT_TRUE(log.contains(GetParam().logged)) << log.text();
    expectUnchanged();
    // Sixty frames make one second, which holds two beats of 0.5 s. The difference also covers the
    // misuse itself: a bad frame time that reached the timer and fired it would push the count
    // past 2.
    step(60);
    EXPECT_EQ(beats - beatsBefore, 2);
}

const Case kCases[] = {
    {"NaNFrameTime", [](BadInputTest&) { BadInputTest::frame(kNaN); },
     "Director::mainLoop: frame time nan"},
    {"InfiniteFrameTime", [](BadInputTest&) { BadInputTest::frame(kInfinity); },
     "Director::mainLoop: frame time inf"},
    {"NegativeFrameTime", [](BadInputTest&) { BadInputTest::frame(-10.0f); },
     "Director::mainLoop: frame time -10"},
    {"NaNInterval",
     [](BadInputTest& t) {
         // A refused timer must not be stored under its key either; the log line alone would not
         // show that.
         t.node->schedule([](float) {}, kNaN, "bad");
         EXPECT_FALSE(t.node->isScheduled("bad"));
     },
     "Scheduler::schedule: interval nan"},
    {"NegativeInterval",
     [](BadInputTest& t) {
         t.node->schedule([](float) {}, -1.0f, "bad");
         EXPECT_FALSE(t.node->isScheduled("bad"));
     },
     "Scheduler::schedule: interval -1"},
    {"InfiniteDelay",
     [](BadInputTest& t) {
         t.node->schedule([](float) {}, 0.1f, 3, kInfinity, "bad");
         EXPECT_FALSE(t.node->isScheduled("bad"));
     },
     "Scheduler::schedule: delay inf"},
    {"NegativeRepeatCount",
     [](BadInputTest& t) {
         // The cast turns -2 into 4294967294 where unsigned has 32 bits. No unsigned value is
         // below zero, so the refusal can only go by how large the count is.
         t.node->schedule([](float) {}, 0.1f, static_cast<unsigned>(-2), 0.0f, "bad");
         EXPECT_FALSE(t.node->isScheduled("bad"));
     },
     "looks like a negative number"},
    {"NullChild", [](BadInputTest& t) { t.node->addChild(nullptr); },
     "Node::addChild: no child given"},
    {"ChildWithAParent", [](BadInputTest& t) { t.other->addChild(t.node, 3, "moved"); },
     "Node::addChild: the child already has a parent"},
    {"ChildOfItself",
     [](BadInputTest&) {
         Node* lone = Node::create();
         lone->addChild(lone);
         EXPECT_EQ(lone->getChildrenCount(), 0u);
     },
     "Node::addChild: a node cannot be a child of itself"},
    {"ParentUnderItsChild",
     [](BadInputTest& t) {
         Node* child = Node::create();
         t.node->addChild(child);
         // The node has to leave the scene first, or it would be refused for already having a
         // parent. The retain keeps it alive while it has none.
         t.node->retain();
         t.runningScene()->removeChild(t.node, false);
         child->addChild(t.node);
         EXPECT_EQ(t.node->getParent(), nullptr);
         // Back under the scene, as expectUnchanged demands; from here the scene owns the node
         // again and the extra reference can go.
         t.runningScene()->addChild(t.node);
         t.node->release();
     },
     "of its own descendants"},
    {"RunningSceneAsAChild", [](BadInputTest& t) { Node::create()->addChild(t.runningScene()); },
     "Node::addChild: the scene is running"},
    {"RemovingAnotherParentsChild", [](BadInputTest& t) { t.other->removeChild(t.node); },
     "Node::removeChild: the node is not a child of this one"},
    {"ReorderingAnotherParentsChild", [](BadInputTest& t) { t.other->reorderChild(t.node, 5); },
     "Node::reorderChild: the node is not a child of this one"},
    {"RunningASecondScene",
     [](BadInputTest&) { BadInputTest::theDirector()->runWithScene(Scene::create()); },
     "Director::runWithScene: a scene is running already; use replaceScene"},
    {"RunningNoScene", [](BadInputTest&) { BadInputTest::theDirector()->runWithScene(nullptr); },
     "Director::runWithScene: no scene given"},
    {"ReplacingWithNoScene",
     [](BadInputTest&) { BadInputTest::theDirector()->replaceScene(nullptr); },
     "Director::replaceScene: no scene given"},
    {"ReplacingWithTheRunningScene",
     [](BadInputTest& t) { BadInputTest::theDirector()->replaceScene(t.runningScene()); },
     "Director::replaceScene: the scene is already running"},
    {"ReplacingWithAChildScene",
     [](BadInputTest& t) {
         Scene* inner = Scene::create();
         t.other->addChild(inner);
         BadInputTest::theDirector()->replaceScene(inner);
     },
     "the scene is a child of another node"},
    {"NaNPosition", [](BadInputTest& t) { t.node->setPosition(kNaN, 5.0f); },
     "Node::setPosition: (nan, 5) is no place"},
    {"InfinitePositionY", [](BadInputTest& t) { t.node->setPositionY(-kInfinity); },
     "Node::setPosition: (10, -inf) is no place"},
    {"InfiniteScale", [](BadInputTest& t) { t.node->setScale(kInfinity); },
     "Node::setScale: (inf, inf) is no scale"},
    {"NaNScaleY", [](BadInputTest& t) { t.node->setScaleY(kNaN); },
     "Node::setScale: (2, nan) is no scale"},
    {"NaNRotation", [](BadInputTest& t) { t.node->setRotation(kNaN); },
     "Node::setRotation: nan is no angle"},
    {"NaNAnchor", [](BadInputTest& t) { t.node->setAnchorPoint(Vec2(kNaN, 0)); },
     "Node::setAnchorPoint: (nan, 0) is no anchor"},
    {"InfiniteSize", [](BadInputTest& t) { t.node->setContentSize(Size(kInfinity, 1)); },
     "Node::setContentSize: inf x 1 is no size"},
    {"ListenerRegisteredTwice",
     [](BadInputTest& t) {
         auto* listener = EventListenerTouchOneByOne::create();
         BadInputTest::dispatcher()->addEventListenerWithSceneGraphPriority(listener, t.node);
         // Priority 5 is valid in itself, so this call fails because of the first registration,
         // which must stay tied to the node.
         BadInputTest::dispatcher()->addEventListenerWithFixedPriority(listener, 5);
         EXPECT_EQ(listener->getSceneGraphNode(), t.node);
     },
     "the listener is registered already"},
    {"ListenerWithoutItsNode",
     [](BadInputTest&) {
         auto* listener = EventListenerTouchOneByOne::create();
         BadInputTest::dispatcher()->addEventListenerWithSceneGraphPriority(listener, nullptr);
         EXPECT_FALSE(listener->isRegistered());
     },
     "addEventListenerWithSceneGraphPriority: no node given"},
    {"FixedPriorityZero",
     [](BadInputTest&) {
         auto* listener = EventListenerKeyboard::create();
         BadInputTest::dispatcher()->addEventListenerWithFixedPriority(listener, 0);
         EXPECT_FALSE(listener->isRegistered());
     },
     "priority 0 belongs to node listeners"},
    {"ObserverAddedTwice",
     [](BadInputTest& t) {
         int heard = 0;
         auto count = [&heard](Ref*) { ++heard; };
         NotificationCenter::getInstance()->addObserver(t.node, count, "bad-input-news");
         NotificationCenter::getInstance()->addObserver(t.node, count, "bad-input-news");
         NotificationCenter::getInstance()->postNotification("bad-input-news");
         EXPECT_EQ(heard, 1);
         // The observer holds a reference to the local `heard`, so it has to be gone before this
         // function returns.
         NotificationCenter::getInstance()->removeAllObservers(t.node);
     },
     "the target observes \"bad-input-news\" already"},
    {"ActionRunningOnTwoNodes",
     [](BadInputTest& t) {
         auto* turn = RotateBy::create(1.0f, 90.0f);
         t.other->runAction(turn);
         // The action is busy on `other` by now. The node runs no action of its own, so a count of
         // 0 proves that this call added nothing.
         t.node->runAction(turn);
         EXPECT_EQ(t.node->getNumberOfRunningActions(), 0u);
     },
     "an action runs on one node at a time, so clone it"},
    {"ZeroFrameInterval",
     [](BadInputTest&) {
         BadInputTest::theDirector()->setAnimationInterval(0.0);
         EXPECT_DOUBLE_EQ(BadInputTest::theDirector()->getAnimationInterval(), 1.0 / 60.0);
     },
     "Director::setAnimationInterval: 0 is no frame interval"},
    {"EmptyDesignSize",
     [](BadInputTest&) {
         BadInputTest::theDirector()->setDesignResolutionSize(0, kNaN, ResolutionPolicy::NO_BORDER);
         EXPECT_EQ(BadInputTest::theDirector()->getWinSize(), Size(1920, 1440));
     },
     "Director::setDesignResolutionSize: 0 x nan is no design size"},
    {"NegativeFrameSize",
     [](BadInputTest&) {
         BadInputTest::theDirector()->setFrameSize(-1, 100);
         EXPECT_EQ(BadInputTest::theDirector()->getFrameSize(), Size(1920, 1440));
     },
     "Director::setFrameSize: -1 x 100 is no frame size"},
};

// Each row of kCases becomes a test of its own, so a new row is enough to add a test.
INSTANTIATE_TEST_SUITE_P(Misuse, TurnedAway, ::testing::ValuesIn(kCases), CaseName());

}  // namespace
