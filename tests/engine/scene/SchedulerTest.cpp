#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Retained.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scheduler.h"
#include "support/EngineTest.h"

using engine::Node;
using engine::Scheduler;

namespace {

// Notes its id in `order` on every update.
struct Updater : Node {
    std::vector<int>* order = nullptr;
    int id = 0;
    void update(float) override { order->push_back(id); }
};

class SchedulerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Timers of a node outside the running scene stay paused, so it is added before a test
        // schedules anything.
        node = Node::create();
        scene->addChild(node);
    }

    // Steps `frames` frames and returns the frame numbers (1-based) on which `count` grew.
    std::vector<int> firingFrames(int frames, const int& count) {
        std::vector<int> result;
        for (int frame = 1; frame <= frames; ++frame) {
            int before = count;
            step(1);
            // Adds one entry per call, so two calls in one frame would show up as the same number
            // twice.
            for (int i = before; i < count; ++i) {
                result.push_back(frame);
            }
        }
        return result;
    }

    Node* node = nullptr;
};

TEST_F(SchedulerTest, IntervalRepeatAndDelayDecideTheFiringFrames) {
    struct Case {
        float interval;
        // Counts the calls after the first one, so a repeat of 2 gives three calls.
        unsigned repeat;
        float delay;
        // With a delay of 0.25 s the first call comes on frame 15, and the 0.5 s interval then
        // adds 30 frames each time: 45 and 75. The last case lists only 60, since its next call on
        // frame 120 lies beyond the 100 frames stepped.
        std::vector<int> frames;
    } cases[] = {
        {0.5f, Scheduler::kRepeatForever, 0.0f, {30, 60, 90}},
        {0.5f, 1, 0.0f, {30, 60}},       // the first call and one repeat
        {0.5f, 2, 0.25f, {15, 45, 75}},  // first after the delay, then every interval
        {0.0f, 2, 0.0f, {1, 2, 3}},      // interval 0: every frame
        {1.0f, Scheduler::kRepeatForever, 0.0f, {60}},
    };
    for (const Case& c : cases) {
        int count = 0;
        node->schedule([&count](float) { ++count; }, c.interval, c.repeat, c.delay, "timer");
        EXPECT_EQ(firingFrames(100, count), c.frames) << "interval " << c.interval;
        // The lambda refers to this round's counter, so the timer has to go before the round ends.
        node->unschedule("timer");
    }
}

TEST_F(SchedulerTest, ScheduleOnceFiresOnceAfterItsDelay) {
    int count = 0;
    float seen = 0;
    node->scheduleOnce(
        [&](float dt) {
            ++count;
            seen = dt;
        },
        2.0f, "switch");
    EXPECT_EQ(firingFrames(200, count), std::vector<int>{120});
    // The callback receives the full time waited, not the length of the last frame.
    EXPECT_FLOAT_EQ(seen, 2.0f);
    // The entry is gone after its only call, with no unschedule() needed.
    EXPECT_FALSE(node->isScheduled("switch"));
}

TEST_F(SchedulerTest, ACallbackMayUnscheduleItselfAndOthers) {
    int selfCount = 0, otherCount = 0;
    node->schedule(
        [&](float) {
            // Both timers run each frame. On the third, the callback removes its own entry while
            // it is being executed.
            if (++selfCount == 3) {
                node->unschedule("Countdown");
                node->unschedule("other");
            }
        },
        "Countdown");
    node->schedule([&otherCount](float) { ++otherCount; }, "other");
    step(10);
    EXPECT_EQ(selfCount, 3);
    // "other" runs after "Countdown" in each frame, so in the third it is already gone.
    EXPECT_EQ(otherCount, 2);
}

TEST_F(SchedulerTest, ReschedulingAKeyRestartsItsTiming) {
    int count = 0;
    node->schedule([&count](float) { ++count; }, 1.0f, "k");
    step(30);
    // Had the first timer kept its 30 frames, it would fire 30 frames from here; silence for 59
    // shows that the count began again.
    node->schedule([&count](float) { ++count; }, 1.0f, "k");
    step(59);
    EXPECT_EQ(count, 0);
    step(1);
    EXPECT_EQ(count, 1);
}

TEST_F(SchedulerTest, UpdatesRunByPriorityThenRegistrationAndSkipStoppedNodes) {
    std::vector<int> order;
    auto make = [&](int id, int priority) {
        auto* n = engine::autoreleased(new Updater(), true);
        n->order = &order;
        n->id = id;
        scene->addChild(n);
        n->scheduleUpdateWithPriority(priority);
        return n;
    };
    make(1, 0);
    make(2, -5);
    Updater* third = make(3, 0);
    make(4, 10);
    step(1);
    EXPECT_EQ(order, (std::vector<int>{2, 1, 3, 4}));
    third->removeFromParent();
    order.clear();
    step(1);
    EXPECT_EQ(order, (std::vector<int>{2, 1, 4}));
}

// Nodes that leave and come back (a battle's bullets) register again: they update after
// every node registered before them, whatever they were before.
TEST_F(SchedulerTest, ANodeThatLeavesAndComesBackUpdatesAfterThoseRegisteredBefore) {
    std::vector<int> order;
    std::vector<engine::Retained<Updater>> nodes;
    for (int id = 1; id <= 3; ++id) {
        nodes.emplace_back(engine::autoreleased(new Updater(), true));
        nodes.back()->order = &order;
        nodes.back()->id = id;
        scene->addChild(nodes.back().get());
        nodes.back()->scheduleUpdate();
    }
    // Each round the next node leaves and comes back, behind the others.
    const std::vector<int> orders[] = {{2, 3, 1}, {3, 1, 2}, {1, 2, 3}};
    for (size_t round = 0; round < nodes.size(); ++round) {
        Updater* leaver = nodes[round].get();
        leaver->removeFromParent();
        step(1);
        scene->addChild(leaver);
        leaver->scheduleUpdate();
        order.clear();
        step(1);
        EXPECT_EQ(order, orders[round]) << "round " << round;
    }
}

}  // namespace

namespace {

TEST(SchedulerReuseTest, ATargetMadeAtTheAddressOfOneDestroyedInItsCallbackStartsAfresh) {
    // An object destroyed in its own callback leaves the scheduler; a new one, not yet
    // running, is made at the same address in the same frame and must not inherit its state.
    Scheduler scheduler;
    int target = 0;
    int laterCalls = 0;
    scheduler.schedule(
        [&](float) {
            scheduler.removeTarget(&target);
            scheduler.schedule([&laterCalls](float) { ++laterCalls; }, &target, 0.0f,
                               Scheduler::kRepeatForever, 0.0f, true, "newcomer");
        },
        &target, 0.0f, Scheduler::kRepeatForever, 0.0f, false, "first");
    scheduler.update(1.0f / 60);
    scheduler.update(1.0f / 60);
    EXPECT_EQ(laterCalls, 0);
    EXPECT_TRUE(scheduler.isTargetPaused(&target));
    scheduler.resumeTarget(&target);
    scheduler.update(1.0f / 60);
    EXPECT_EQ(laterCalls, 1);
}

}  // namespace
