/*
 * Registers lambdas with the shared NotificationCenter, posts by name and checks who was called,
 * how often and on which thread. The fixture supplies two retained nodes as observer targets, and
 * tear-down clears whatever is still registered under them. That clearing matters because the
 * lambdas capture locals of the test by reference, and those locals are gone once its body
 * returns.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/event/NotificationCenter.h"
#include "support/EngineTest.h"

using engine::NotificationCenter;

namespace {

class NotificationCenterTest : public EngineTest {
protected:
    // Observers go first, while the nodes that key them are still held; the base tear-down comes
    // last.
    void TearDown() override {
        center()->removeAllObservers(owner);
        center()->removeAllObservers(other);
        owner->release();
        other->release();
        EngineTest::TearDown();
    }
    static NotificationCenter* center() { return NotificationCenter::getInstance(); }

    engine::Node* owner = retained();
    engine::Node* other = retained();

private:
    // The extra reference keeps a node alive when a stepped frame drains the autorelease pool;
    // tear-down gives it back.
    static engine::Node* retained() {
        engine::Node* node = engine::Node::create();
        node->retain();
        return node;
    }
};

TEST_F(NotificationCenterTest, ObserversAreCalledByNameAndRemovedByTarget) {
    std::vector<std::string> calls;
    center()->addObserver(
        owner, [&calls](engine::Ref*) { calls.push_back("owner enter"); }, "msg_did_enter");
    center()->addObserver(
        owner, [&calls](engine::Ref*) { calls.push_back("owner video"); }, "msg_vedio_succeed");
    center()->addObserver(
        other, [&calls](engine::Ref*) { calls.push_back("other enter"); }, "msg_did_enter");
    center()->postNotification("msg_did_enter");
    EXPECT_EQ(calls, (std::vector<std::string>{"owner enter", "other enter"}));

    // Two registrations under different names share this target, so the count is 2.
    EXPECT_EQ(center()->removeAllObservers(owner), 2);
    calls.clear();
    center()->postNotification("msg_did_enter");
    center()->postNotification("msg_vedio_succeed");
    EXPECT_EQ(calls, (std::vector<std::string>{"other enter"}));
}

TEST_F(NotificationCenterTest, AnObserverMayRemoveItselfWhileBeingCalled) {
    int calls = 0;
    center()->addObserver(
        owner,
        [&](engine::Ref*) {
            ++calls;
            center()->removeObserver(owner, "msg");
        },
        "msg");
    center()->postNotification("msg");
    center()->postNotification("msg");
    EXPECT_EQ(calls, 1);
}

TEST_F(NotificationCenterTest, APostFromAnotherThreadIsDeliveredOnTheMainThreadNextFrame) {
    std::thread::id deliveredOn;
    int calls = 0;
    center()->addObserver(
        owner,
        [&](engine::Ref*) {
            ++calls;
            deliveredOn = std::this_thread::get_id();
        },
        "msg_vedio_succeed");
    std::thread host(
        [] { NotificationCenter::getInstance()->postNotification("msg_vedio_succeed"); });
    // Joining before the check proves the post has finished, so zero calls means it is queued, not
    // merely late.
    host.join();
    EXPECT_EQ(calls, 0);
    step(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(deliveredOn, std::this_thread::get_id());
}

}  // namespace
