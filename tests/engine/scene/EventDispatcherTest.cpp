/*
 * Checks whom the EventDispatcher asks, in what order, and how long it keeps a listener alive. The
 * touch tests place nodes with listeners in the scene, send touches with one shared finger, and
 * compare the string the callbacks have written, so that order, claims and swallowing show at
 * once. Others change the listeners from inside a callback or in the middle of a removal, where
 * lifetimes matter.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/event/EventListener.h"
#include "engine/event/Touch.h"
#include "engine/scene/EventDispatcher.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class EventDispatcherTest : public EngineTest {
protected:
    EventDispatcher* dispatcher() { return director()->getEventDispatcher(); }

    // A node listening for touches that writes what it sees into `seen`.
    Node* listeningNode(const std::string& name, int z, bool claims, bool swallows,
                        Node* parent = nullptr) {
        Node* node = Node::create();
        node->setName(name);
        (parent ? parent : scene)->addChild(node, z);
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallows);
        // `claims` is the answer to began; a listener that returns false hears no moved or ended
        // for this touch. The name is captured by value because the parameter is a reference that
        // may not outlive this call.
        listener->onTouchBegan = [this, name, claims](Touch*, Event*) {
            seen += name + "b ";
            return claims;
        };
        listener->onTouchMoved = [this, name](Touch*, Event*) { seen += name + "m "; };
        listener->onTouchEnded = [this, name](Touch*, Event*) { seen += name + "e "; };
        dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
        return node;
    }

    void touch(EventTouch::Phase phase) {
        EventTouch event(phase, finger);
        dispatcher()->dispatchEvent(&event);
    }

    // One finger object goes through all three phases, so a claim made at began carries over to
    // moved and ended.
    void tap() {
        touch(EventTouch::Phase::BEGAN);
        touch(EventTouch::Phase::MOVED);
        touch(EventTouch::Phase::ENDED);
    }

    void SetUp() override {
        EngineTest::SetUp();
        finger = Touch::create(0, Vec2(10, 10));
        // Held by the fixture until TearDown, so no drain of the autorelease pool can take it
        // between touches.
        finger->retain();
    }
    void TearDown() override {
        finger->release();
        EngineTest::TearDown();
    }

    Touch* finger = nullptr;
    std::string seen;
};

// A node's z counts only among its siblings: `child` has -1 but is still asked before `low` with
// 0, because its parent `mid` has 1. Within `mid` the parent comes first, as it is drawn over a
// child with negative z. `high` declines and so appears just once.
TEST_F(EventDispatcherTest, TheTopMostNodeIsAskedFirstAndOnlyClaimersSeeTheRest) {
    listeningNode("low", 0, true, false);
    listeningNode("high", 5, false, false);
    Node* middle = listeningNode("mid", 1, true, false);
    listeningNode("child", -1, true, false, middle);  // drawn below its parent
    tap();
    EXPECT_EQ(seen, "highb midb childb lowb midm childm lowm mide childe lowe ");
}

TEST_F(EventDispatcherTest, ASwallowingClaimHidesTheTouchFromThoseBelow) {
    listeningNode("low", 0, true, false);
    listeningNode("dialog", 100, true, true);
    tap();
    EXPECT_EQ(seen, "dialogb dialogm dialoge ");
}

TEST_F(EventDispatcherTest, ASwallowingListenerThatDeclinesLetsTheTouchThrough) {
    listeningNode("low", 0, true, false);
    listeningNode("hidden", 100, false, true);
    tap();
    EXPECT_EQ(seen, "hiddenb lowb lowm lowe ");
}

TEST_F(EventDispatcherTest, ListenersOfNodesThatAreNotRunningAreSkipped) {
    Node* detached = listeningNode("gone", 0, true, false);
    detached->retain();
    detached->removeFromParentAndCleanup(false);
    Node* orphan = Node::create();  // never added to the scene
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](Touch*, Event*) {
        seen += "orphan ";
        return true;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, orphan);
    tap();
    EXPECT_EQ(seen, "");
    // Without clean-up the listener stayed registered, so adding the node back is enough for it to
    // hear touches again.
    scene->addChild(detached);
    tap();
    EXPECT_EQ(seen, "goneb gonem gonee ");
    detached->release();
}

TEST_F(EventDispatcherTest, FixedPrioritiesSurroundTheSceneGraph) {
    auto fixed = [this](const std::string& name, int priority) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this, name](Touch*, Event*) {
            seen += name + " ";
            return false;
        };
        dispatcher()->addEventListenerWithFixedPriority(listener, priority);
    };
    // Negative priorities come before the scene graph and positive ones after it, the lower number
    // first. They are registered out of order, so the result cannot come from the order of
    // registration.
    fixed("after", 1);
    fixed("first", -10);
    listeningNode("node", 0, false, false);
    fixed("before", -1);
    touch(EventTouch::Phase::BEGAN);
    EXPECT_EQ(seen, "first before nodeb after ");
}

TEST_F(EventDispatcherTest, AListenerMayRemoveItsOwnNodeWhileHandlingATouch) {
    Node* dialog = listeningNode("dialog", 10, true, true);
    auto* closer = EventListenerTouchOneByOne::create();
    closer->onTouchBegan = [dialog](Touch*, Event*) {
        dialog->removeFromParent();
        return false;
    };
    // Priority -1 puts the closer ahead of the scene graph. It removes the dialog while the same
    // event is still under way, so the dialog's listener must be passed over; had it been asked,
    // its swallowing claim would have kept the touch from `below`.
    dispatcher()->addEventListenerWithFixedPriority(closer, -1);
    listeningNode("below", 0, true, false);
    tap();
    EXPECT_EQ(seen, "belowb belowm belowe ");
}

// The dispatcher keeps its delivery order from one touch to the next; every change to the
// listeners or the scene graph between two touches must still show in the second.
TEST_F(EventDispatcherTest, TheOrderFollowsEveryChangeMadeBetweenTouches) {
    auto asked = [this] {
        seen.clear();
        touch(EventTouch::Phase::BEGAN);
        return seen;
    };
    Node* a = listeningNode("a", 0, false, false);
    listeningNode("b", 1, false, false);
    EXPECT_EQ(asked(), "bb ab ");
    EXPECT_EQ(asked(), "bb ab ");
    a->setLocalZOrder(2);
    EXPECT_EQ(asked(), "ab bb ");
    Node* c = listeningNode("c", 3, false, false);
    EXPECT_EQ(asked(), "cb ab bb ");
    a->removeFromParent();
    EXPECT_EQ(asked(), "cb bb ");
    Node* cover = Node::create();
    scene->addChild(cover, 5);
    // Between two parents the node has no owner for a moment, hence the retain.
    c->retain();
    c->removeFromParent();
    // The z of -1 counts inside `cover` only; against `b` it is cover's 5 that decides, so `c`
    // stays in front.
    cover->addChild(c, -1);
    c->release();
    EXPECT_EQ(asked(), "cb bb ");
    cover->setLocalZOrder(0);  // below b, whose z is 1
    EXPECT_EQ(asked(), "bb cb ");
    dispatcher()->removeEventListenersForTarget(c);
    EXPECT_EQ(asked(), "bb ");
    Scene* next = Scene::create();
    listeningNode("d", 0, false, false, next);
    director()->replaceScene(next);
    // The change of scene happens in this frame: `b` sits in the old scene and falls silent, while
    // `d` is in the running one.
    step(1);
    EXPECT_EQ(asked(), "db ");
}

// A callback that changes the listeners and dispatches an event of its own: the inner event
// sees the change, the touch being delivered goes on in the order it began with.
TEST_F(EventDispatcherTest, AnEventDispatchedFromACallbackLeavesTheOuterOrderAlone) {
    listeningNode("low", 0, false, false);
    Node* top = Node::create();
    scene->addChild(top, 10);
    auto* opener = EventListenerTouchOneByOne::create();
    std::string inner;
    opener->onTouchBegan = [this, &inner](Touch*, Event*) {
        seen += "topb ";
        // Opens once only: the second touch finds `inner` filled and adds no further node.
        if (inner.empty()) {
            // At z 20 this node would come before `top`, but the touch under way keeps its order,
            // so it is first asked on the next one.
            listeningNode("new", 20, false, false);
            dispatcher()->addCustomEventListener("opened",
                                                 [&inner](EventCustom*) { inner += "opened "; });
            dispatcher()->dispatchCustomEvent("opened");
        }
        return false;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(opener, top);
    listeningNode("mid", 5, false, false);
    touch(EventTouch::Phase::BEGAN);
    EXPECT_EQ(inner, "opened ");
    EXPECT_EQ(seen, "topb midb lowb ");
    seen.clear();
    touch(EventTouch::Phase::BEGAN);
    EXPECT_EQ(seen, "newb topb midb lowb ");
}

TEST_F(EventDispatcherTest, KeyCodeSixReachesKeyboardListenersInDrawOrder) {
    std::string keys;
    for (const char* name : {"home", "dialog"}) {
        Node* node = Node::create();
        // The loop variable is a plain C string, so one side is made a std::string to compare the
        // characters and not the pointers.
        scene->addChild(node, name == std::string("dialog") ? 100 : 0);
        auto* listener = EventListenerKeyboard::create();
        listener->onKeyReleased = [&keys, name](KeyCode key, Event*) {
            keys += std::string(name) + ":" + std::to_string(static_cast<int>(key)) + " ";
        };
        dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    }
    EventKeyboard pressed(KeyCode::ESCAPE, true);
    dispatcher()->dispatchEvent(&pressed);
    EXPECT_EQ(keys, "");
    EventKeyboard released(KeyCode::ESCAPE, false);
    dispatcher()->dispatchEvent(&released);
    EXPECT_EQ(keys, "dialog:6 home:6 ");
}

TEST_F(EventDispatcherTest, CustomEventsReachListenersOfTheirNameOnly) {
    int hits = 0;
    dispatcher()->addCustomEventListener("msg_did_enter", [&hits](EventCustom*) { ++hits; });
    dispatcher()->dispatchCustomEvent("msg_other");
    dispatcher()->dispatchCustomEvent("msg_did_enter");
    EXPECT_EQ(hits, 1);
    dispatcher()->removeCustomEventListeners("msg_did_enter");
    dispatcher()->dispatchCustomEvent("msg_did_enter");
    EXPECT_EQ(hits, 1);
}

// Letting one listener go may take a node, and with it that node's listeners, away in the
// middle of removing them all.
TEST_F(EventDispatcherTest, RemovingAllSurvivesAReleaseThatTakesANodeAndItsListenersAway) {
    auto* first = EventListenerKeyboard::create();
    dispatcher()->addEventListenerWithFixedPriority(first, 1);
    Node* node = Node::create();
    node->retain();
    auto* holder = EventListenerKeyboard::create();
    // The deleter gives back the reference taken by the retain above. After the reset the callback
    // of `holder` has the last copy, and once the pool is drained nothing else owns the node.
    // Removing `holder` thus destroys the node, and with it the registration of `ofNode`, while
    // the removal is still going on.
    std::shared_ptr<Node> owned(node, [](Node* held) { held->release(); });
    holder->onKeyPressed = [owned](KeyCode, Event*) {};
    owned.reset();
    dispatcher()->addEventListenerWithFixedPriority(holder, 1);
    int heard = 0;
    auto* ofNode = EventListenerCustom::create("news", [&heard](EventCustom*) { ++heard; });
    dispatcher()->addEventListenerWithSceneGraphPriority(ofNode, node);
    engine::AutoreleasePool::getInstance()->drain();  // the dispatcher and the holder own all

    dispatcher()->removeAllEventListeners();
    dispatcher()->dispatchCustomEvent("news");
    EXPECT_EQ(heard, 0);
}

// The dispatcher alone keeps a registered listener alive, and a listener that removes itself
// lives on to the end of the event it was handling.
TEST_F(EventDispatcherTest, AListenerLivesUntilTheEventThatRemovedItIsOver) {
    bool gone = false;
    // The callback will hold the last copy of the token, so the deleter reports the moment the
    // listener is destroyed.
    std::shared_ptr<int> token(new int(0), [&gone](int* held) {
        delete held;
        gone = true;
    });
    EventListener* self = nullptr;
    // Starts as true so that a callback that never ran fails the check below.
    bool goneInside = true;
    self =
        EventListenerCustom::create("news", [this, token, &self, &gone, &goneInside](EventCustom*) {
            // Had this destroyed the listener at once, the next line would write through captures
            // that no longer exist.
            dispatcher()->removeEventListener(self);
            goneInside = gone;
        });
    token.reset();
    dispatcher()->addEventListenerWithFixedPriority(self, 1);
    engine::AutoreleasePool::getInstance()->drain();
    EXPECT_FALSE(gone);

    dispatcher()->dispatchCustomEvent("news");
    EXPECT_FALSE(goneInside);
    EXPECT_TRUE(gone);
}

}  // namespace
